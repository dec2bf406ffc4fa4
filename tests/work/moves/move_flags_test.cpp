/*
 * Checks that FormatMovePosFlags writes the names of the set flags in bit order, whatever order
 * the caller combined them in. The 18 names cover bits 0 to 17, so 0x3FFFF lists them all.
 */
#include "work/moves/move_flags.h"

#include <gtest/gtest.h>

TEST(MoveFlagsTest, TheSetFlagsAreListedInBitOrderEachAfterABlank) {
  const struct {
    uint32_t Flags;
    const char* Text;
  } cases[] = {
      {0, ""},
      {POS, " POS"},
      {REF, " REF"},
      {POS | ZWPZ | LOCKZ, " POS ZWPZ LOCKZ"},
      {SELVEC | NORUN | REF, " REF NORUN SELVEC"},
      {0x3FFFF,
       " POS REF ZWPZ ZVAL DZVAL DZEND DZADDFRMSTART LOCKZ OUTZSW ZSLOW CHKABS BMPACCEL"
       " STARTSPND CONTBACK NORUN LOCKENDCOORDS SKIPASKGOREF SELVEC"},
      // Bits without a name are left out.
      {0x40000 | POS | 0x80000000u, " POS"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMovePosFlags(c.Flags), c.Text) << c.Flags;
}

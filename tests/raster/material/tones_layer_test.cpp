/*
 * Checks that a layer counts as tones engraving just when both option switches are on and its pair
 * of tone words is chosen, with the options guarded by the fixture.
 */
#include "raster/material/tones_layer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "support/options_guard.h"

namespace {

class TonesLayer : public ::testing::Test {
 protected:
  TOptionsGuard Options;
};

}  // namespace

TEST_F(TonesLayer, TonesEngravingNeedsBothSwitchesAndAChosenPair) {
  TMaterial m;
  XOptions.IsTonesEngraveOn = 1;
  XOptions.IsTonesEngrave = 1;
  struct TCase {
    uint32_t A, B;
    bool Set;
  };
  // A pair of all zeros or all ones counts as not chosen. One differing bit in either word is
  // enough, as 0xFFFFFFFE beside 0xFFFFFFFF shows.
  const TCase cases[] = {{0, 0, false},          {0xFFFFFFFFu, 0xFFFFFFFFu, false},
                         {1, 0, true},           {0, 0x80000000u, true},
                         {0xFFFFFFFFu, 0, true}, {0xFFFFFFFFu, 0xFFFFFFFEu, true}};
  for (const TCase& c : cases) {
    m.SelTones0 = c.A;
    m.SelTones1 = c.B;
    EXPECT_EQ(IsTonesEngraveLayer(m), c.Set) << std::hex << c.A << " " << c.B;
  }
  // SelTones1 still holds 0xFFFFFFFE from the last case, so the pair stays chosen and each refusal
  // below comes from one switch alone.
  m.SelTones0 = 1;
  XOptions.IsTonesEngraveOn = 0;
  EXPECT_FALSE(IsTonesEngraveLayer(m));
  XOptions.IsTonesEngraveOn = 1;
  XOptions.IsTonesEngrave = 0;
  EXPECT_FALSE(IsTonesEngraveLayer(m));
}

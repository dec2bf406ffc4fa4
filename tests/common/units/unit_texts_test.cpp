/*
 * Checks that the unit added to a hint depends on the control's id and on XOptions.IsInches, a
 * global that each test sets before it asks and that the fixture's guard gives back.
 */
#include "common/units/unit_texts.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"

namespace {

class UnitTexts : public ::testing::Test {
 protected:
  TOptionsGuard Options;

  static std::string Hint(int id) {
    std::string text = "Hint, ";
    AppendUnitsToHint(id, text);
    return text;
  }
};

}  // namespace

TEST_F(UnitTexts, HintsGetTheUnitOfTheirControl) {
  struct TCase {
    int Id;
    const char* Mm;
    const char* Inch;
  };
  const TCase cases[] = {
      {1062, "Hint, mm", "Hint, inch"},
      {1188, "Hint, mm", "Hint, inch"},
      {1281, "Hint, mm", "Hint, inch"},
      {1327, "Hint, mm", "Hint, inch"},
      {1154, "Hint, mm/min", "Hint, inch/min"},
      {1353, "Hint, mm", "Hint, mm"},  // always millimetres
      {1064, "Hint, ", "Hint, "},
      {1184, "Hint, ", "Hint, "},
      {1189, "Hint, ", "Hint, "},
      {0, "Hint, ", "Hint, "},
  };
  // Both settings run for each id, so an entry with two equal texts shows that the option has no
  // effect there: 1353 keeps mm, 1064 gets nothing.
  for (const TCase& c : cases) {
    XOptions.IsInches = 0;
    EXPECT_EQ(Hint(c.Id), c.Mm) << c.Id;
    XOptions.IsInches = 1;
    EXPECT_EQ(Hint(c.Id), c.Inch) << c.Id;
  }
}

TEST_F(UnitTexts, LengthUnitFollowsTheOption) {
  XOptions.IsInches = 0;
  EXPECT_EQ(LengthUnitText(), "mm");
  XOptions.IsInches = 1;
  EXPECT_EQ(LengthUnitText(), "inch");
}

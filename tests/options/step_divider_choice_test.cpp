// The divider menu beside the steps: what each board offers and what a choice does to the
// machine's divider word and to the engraving tools' words.

#include "options/step_divider_choice.h"

#include <gtest/gtest.h>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

namespace {

TEST(StepDividerChoice, TheBoardOrTheLimitWordGivesTheLargestCode) {
  struct TCase {
    int Axis, Board, Drive, Steps;
    std::optional<int> Limit;
    int Want;
  };
  const TCase cases[] = {
      {AXIS_Y, 1, 0, 800, std::nullopt, 4},
      {AXIS_Z, 1, 0, 800, std::nullopt, 3},
      {AXIS_Y, 0, 0, 800, std::nullopt, 3},
      {AXIS_X, 0, 0, 800, std::nullopt, 3},
      {AXIS_Y, 0, 2, 800, std::nullopt, 1},
      // A limit word above the board's is limited to it; Z comes down to steps of 80 units.
      {AXIS_X, 0, 0, 800, 0x4444, 3},
      {AXIS_Z, 1, 0, 400, 0x0300, 2},
      {AXIS_Z, 1, 0, 100, 0x0300, 1},
      {AXIS_Z, 1, 0, 3200, 0x0300, 3},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MaxDividerCode(c.Axis, c.Board, c.Drive, c.Steps, c.Limit), c.Want)
        << c.Axis << " " << c.Board << " " << c.Drive << " " << c.Steps;
}

TEST(StepDividerChoice, YByFourSetsYAndAAndLowersTheToolWords) {
  TOptions o;
  o.SetDefaults(1, 0);
  o.HStep = 0x4344;
  o.HStepImpact = 0x4241;
  o.HStepLaser = 0x1111;
  ApplyMainDividerChoice(o, AXIS_Y, 2);
  EXPECT_EQ(o.HStep, 0x2324);
  EXPECT_EQ(o.HStepImpact, 0x2221);  // Y and A lowered from 4 to 2
  EXPECT_EQ(o.HStepLaser, 0x2121);   // Y and A start from the default 4 and come down to 2
  EXPECT_EQ(DividerText(AXIS_Y, o.HStep), "Y/4");
  EXPECT_EQ(DividerText(AXIS_X, o.HStep), "X/16");
  EXPECT_EQ(DividerText(AXIS_Z, 0), "Z/1");

  // Z: the tools' Z code starts at 2 and comes down to what HStep and a Z step allow.
  o.StepZ = 400;
  ApplyMainDividerChoice(o, AXIS_Z, 1);
  EXPECT_EQ(GetAxisNibble(o.HStep, AXIS_Z), 1);
  EXPECT_EQ(GetAxisNibble(o.HStepImpact, AXIS_Z), 1);
  EXPECT_EQ(GetAxisNibble(o.HStepLaser, AXIS_Z), 1);
}

}  // namespace

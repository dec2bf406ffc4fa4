/*
 * Checks how a step typed in millimetres becomes a whole multiple of a unit, with 16000 step
 * counts to the millimetre. SetNewStep converts, range-checks and snaps the value, and NewStep
 * reads back what was kept. ArrowStep works from the text alone and leaves the kept step as it is.
 */
#include "document/picture_dlgs/set_step_calc.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace {

// 100 counts are 0.00625 mm, the distance one arrow press moves.
constexpr int SSC_UNIT = 100;

TEST(SetStepCalc, StepsSnapToTheUnitWithATieGoingDown) {
  const struct {
    double Mm;
    int Step;
  } cases[] = {
      {0.0156, 200},                                  // 249.6 -> 250, halfway between 200 and 300
      {0.0157, 300},                                  // 251.2 -> 251
      {0.01, 200},                                    // 160 lies nearer 200 than the first unit
      {0.1, 1600},   {0.8, 12800}, {0.79995, 12800},  // 12799.2 -> 12799
  };
  for (const auto& c : cases) {
    TSetStepCalc calc(1600, SSC_UNIT);
    EXPECT_TRUE(calc.SetNewStep(c.Mm, true)) << c.Mm;
    EXPECT_EQ(calc.NewStep(), c.Step) << c.Mm;
  }
}

TEST(SetStepCalc, StepsOutsideTheRangeAreRefusedOnOkAndFallBackOtherwise) {
  // Declared outside the loop so that messages add up: eight calls with bad values show four,
  // because a call with false stays silent.
  TScriptedUi ui;
  for (std::optional<double> mm : {std::optional<double>(0.0099), std::optional<double>(0.81),
                                   std::optional<double>(-1), std::optional<double>()}) {
    TSetStepCalc calc(1600, SSC_UNIT);
    ASSERT_TRUE(calc.SetNewStep(0.2, false));
    ui.Answer(IDOK);
    EXPECT_FALSE(calc.SetNewStep(mm, true));
    // The step kept is the 0.2 mm accepted just before, not the 1600 given to the constructor.
    EXPECT_EQ(calc.NewStep(), 3200);
    EXPECT_TRUE(calc.SetNewStep(mm, false));
    EXPECT_EQ(calc.NewStep(), 3200);
  }
  ASSERT_EQ(ui.Shown().size(), 4u);
  EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
}

TEST(SetStepCalc, ArrowsMoveOneUnitWithinTheRange) {
  const TSetStepCalc calc(1600, SSC_UNIT);
  EXPECT_DOUBLE_EQ(*calc.ArrowStep("0.100", true), 0.10625);
  EXPECT_DOUBLE_EQ(*calc.ArrowStep("0.100 mm", false), 0.09375);
  EXPECT_DOUBLE_EQ(*calc.ArrowStep("0.800", true), 0.8);
  EXPECT_DOUBLE_EQ(*calc.ArrowStep("0.010", false), 0.01);
  EXPECT_FALSE(calc.ArrowStep("step", true));
}

TEST(SetStepCalc, TextsOfAStep) {
  EXPECT_EQ(TSetStepCalc::StepText(1600), "0.100");
  // 1600 counts are 0.1 mm, and 10 mm / 0.1 mm = 100 pixels.
  EXPECT_EQ(TSetStepCalc::ResolutionText(1600), "100.00 pix/cm");
  EXPECT_EQ(TSetStepCalc::ResolutionText(250), "640.00 pix/cm");
}

}  // namespace

#include "common/units/step_units.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

using StepUnitsTest = UnitsGlobalsTest;

TEST_F(StepUnitsTest, WithoutMainFrameTheFixedStepsHold) {
  XOptions.StepX = 3200;  // not read without a main frame
  XOptions.IsCylMode = 1;
  EXPECT_EQ(GetAxisStepLen(0), 1600);
  EXPECT_EQ(GetAxisStepLen(1), 800);
  EXPECT_EQ(GetAxisStepLen(2), 400);
  EXPECT_EQ(MmToSteps(0, 1.0), 10);
  EXPECT_EQ(MmToSteps(1, 1.0), 20);
  EXPECT_EQ(MmToSteps(2, 1.0), 40);
  EXPECT_DOUBLE_EQ(StepsToMm(20, 1), 1.0);
  EXPECT_DOUBLE_EQ(StepsToMm(-10, 0), -1.0);
}

TEST_F(StepUnitsTest, HalfStepsRoundAwayFromZero) {
  struct Case {
    double mm;
    int steps;
  };
  // X: 0.1 mm a step.
  for (const Case& c : {Case{0.05, 1}, Case{-0.05, -1}, Case{0.0499, 0}, Case{-0.0499, 0},
                        Case{0.15, 2}, Case{-0.25, -3}}) {
    SCOPED_TRACE(c.mm);
    EXPECT_EQ(MmToSteps(0, c.mm), c.steps);
  }
  EXPECT_EQ(MmToFineUnits(1.0), 16000);
  EXPECT_EQ(MmToFineUnits(-1.0 / 32000), -1);
  EXPECT_EQ(MmToFineUnits(1.0 / 32000), 1);
  EXPECT_EQ(MmToFineUnits(1e9), INT_MAX);
}

TEST_F(StepUnitsTest, TheDividerCodeShortensTheStep) {
  TFakeMainFrame frame;
  XOptions.StepX = 1600;
  XOptions.StepY = 1600;
  XOptions.StepZ = 800;
  XOptions.HStep = 0x0123;  // X 3, Y 2, Z 1
  EXPECT_EQ(GetAxisStepLen(0), 200);
  EXPECT_EQ(GetAxisStepLen(1), 400);
  EXPECT_EQ(GetAxisStepLen(2), 400);
  EXPECT_EQ(GetAxisStepLen(3), 0);
  EXPECT_EQ(MmToSteps(0, 1.0), 80);
  EXPECT_DOUBLE_EQ(StepsToMm(80, 0), 1.0);
  // An axis without a step length counts no steps instead of dividing by zero.
  EXPECT_EQ(MmToSteps(3, 1.0), 0);
  XOptions.StepZ = 0;
  EXPECT_EQ(MmToSteps(2, 1.0), 0);
}

TEST_F(StepUnitsTest, CylinderStepsAreLinearUntilTheCap) {
  TFakeMainFrame frame;
  XOptions.StepY = 800;
  XOptions.HStep = 0;
  XOptions.IsCylMode = 1;
  // Arc of one rotary step: 50 mm × 2π / 30000 = 0.01047 mm; a 0.05 mm Y step is 4.8 of them.
  XOptions.YStepsRound = 30000;
  XOptions.CylDiam = 100.0;
  for (double mm : {1.0, 10.0, 123.45, -7.5}) {
    SCOPED_TRACE(mm);
    EXPECT_EQ(MmToSteps(1, mm), static_cast<int>(std::lround(mm * 16000 / 800)));
    EXPECT_NEAR(StepsToMm(MmToSteps(1, mm), 1), mm, 0.025);
  }
  EXPECT_NEAR(StepsToMm(20, 1), 1.0, 1e-12);

  // A thin cylinder: 255 arcs of 0.5 mm × 2π / 40000 are 0.02003 mm, less than the Y step.
  XOptions.YStepsRound = 40000;
  XOptions.CylDiam = 1.0;
  const double capped = 255 * 0.5 * 2 * 3.14159265358979323846 / 40000;
  EXPECT_NEAR(StepsToMm(1, 1), capped, 1e-15);
  EXPECT_EQ(MmToSteps(1, 1.0), 50);  // 49.93; linear would be 20
  // X and Z stay linear.
  EXPECT_EQ(MmToSteps(0, 1.0), 16000 / XOptions.StepX);
}

}  // namespace

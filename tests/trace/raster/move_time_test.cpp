/*
 * Checks the times, in timer ticks, that the builder reckons for moves against sums worked out
 * here with the same ramp helpers. GetMoveTime covers one axis, MoveTime joins both axes with
 * their delays, and the hole threshold is in turn a MoveTime measured in cells. Ramp lengths and
 * grid snapping are tested beside them. The inputs are the global XOptions and the timing fields
 * of Trace, which the fixture fills in before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/motion/accel_ramp.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"

namespace {

// Without a main frame the controller is of the other family: 24000 ticks per millisecond
// and a shortest period of 0.0375 ms.
constexpr int kFloor = 900;

// Adds up the first count intervals of a ramp that is steps intervals long. A count below steps
// gives the part of the ramp that a short move gets through.
int64_t RampSum(int period, int start, int steps, int count) {
  TAccelRamp r;
  InitAccelRamp(r, period, start, steps, kFloor);
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) sum += GetRampInterval(r, i);
  return sum;
}

class MoveTimeTest : public ::testing::Test {
 protected:
  MoveTimeTest() {
    // Options is a member, so it is constructed before this body runs and is in place before the
    // global settings change.
    XOptions.StepX = 100;
    XOptions.StepY = 200;
    XOptions.HStep = 0;
    XOptions.AccV0_X = 600;
    XOptions.AccV0_Y = 300;
    Trace.RampStepsX = 400;
    // Set by hand and not summed from the ramp, so a result that holds 2 * 123456 shows that the
    // stored time was used.
    Trace.RampTimeX = 123456;
    Trace.PeriodFastX = 1000;
    Trace.PeriodWork = 2500;
    Trace.RampStepsY = 50;
    Trace.RampTimeY = 77777;
    Trace.PeriodFastY = 1200;
    Trace.MoveDelay = 48000;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TBmpTrace Trace{"imgp.kwv"};
};

TEST_F(MoveTimeTest, MovesTakeTheirRampsAndTheirRuns) {
  const int startX = FeedToTimerPeriod(600, 100);
  const int startY = FeedToTimerPeriod(300, 200);
  ASSERT_GT(startX, kFloor);
  // From the ramp length up, the time is (steps - ramp) * period + 2 * ramp time: 1000 steps give
  // 600 * 1000 + 246912 = 846912. Below it, half the steps are summed along the ramp and doubled,
  // and an odd step left over is added at the run period: 11 steps are twice 5 ramp intervals and
  // one of 1000 ticks. A single step takes the start period alone.
  const struct {
    const char* Name;
    int Axis, Steps;
    // Picks PeriodWork on X; on Y the period stays at PeriodFastY, as the last case shows.
    bool Work;
    int64_t Time;
  } cases[] = {
      {"no step", AXIS_X, 0, false, 0},
      {"one step", AXIS_X, 1, false, startX},
      {"one step back", AXIS_X, -1, false, startX},
      {"one step on Y", AXIS_Y, 1, false, startY},
      {"1000 steps, a ramp of 400", AXIS_X, 1000, false, 1000 * 600 + 2 * 123456},
      {"1000 steps back", AXIS_X, -1000, false, 1000 * 600 + 2 * 123456},
      {"1000 steps at the engraving speed", AXIS_X, 1000, true, 2500 * 600 + 2 * 123456},
      {"as long as the ramp", AXIS_X, 400, false, 2 * 123456},
      {"an even count below the ramp", AXIS_X, 10, false, 2 * RampSum(1000, startX, 400, 5)},
      {"an odd count below the ramp", AXIS_X, 11, false, 1000 + 2 * RampSum(1000, startX, 400, 5)},
      {"just below the ramp", AXIS_X, 399, false, 1000 + 2 * RampSum(1000, startX, 400, 199)},
      {"below the ramp at the engraving speed", AXIS_X, 8, true,
       2 * RampSum(2500, startX, 400, 4)},
      {"Y below its ramp", AXIS_Y, -20, false, 2 * RampSum(1200, startY, 50, 10)},
      {"Y beyond its ramp", AXIS_Y, 80, true, 1200 * 30 + 2 * 77777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Trace.GetMoveTime(c.Axis, c.Steps, c.Work), c.Time);
  }
}

TEST_F(MoveTimeTest, WithoutAStartSpeedOneStepTakesNoTime) {
  // The start period is then 0, and a lone step takes just that period.
  XOptions.AccV0_X = 0;
  EXPECT_EQ(Trace.GetMoveTime(AXIS_X, 1, false), 0);
  EXPECT_EQ(Trace.GetMoveTime(AXIS_X, 2, false), 2 * RampSum(1000, 0, 400, 1));
}

TEST_F(MoveTimeTest, AChangedRampIsNotAnsweredFromTheLastOne) {
  const int startX = FeedToTimerPeriod(600, 100);
  EXPECT_EQ(Trace.GetMoveTime(AXIS_X, 10, false), 2 * RampSum(1000, startX, 400, 5));
  // The axis and the step count stay the same while one ramp input changes per call, so an answer
  // kept from the call before would show up.
  Trace.PeriodFastX = 1500;
  EXPECT_EQ(Trace.GetMoveTime(AXIS_X, 10, false), 2 * RampSum(1500, startX, 400, 5));
  Trace.RampStepsX = 12;
  EXPECT_EQ(Trace.GetMoveTime(AXIS_X, 10, false), 2 * RampSum(1500, startX, 12, 5));
}

TEST_F(MoveTimeTest, AMoveAddsTheDelayOncePerAxisMoved) {
  const int x = Trace.GetMoveTime(AXIS_X, 500, false);
  const int y = Trace.GetMoveTime(AXIS_Y, -70, false);
  // Each axis moved costs MoveDelay + 1 = 48001 ticks, and a move of no steps still costs one such
  // delay. Both axes together: 346912 + 179554 + 96002 = 622468.
  const struct {
    int Dx, Dy;
    int64_t Time;
  } cases[] = {
      {500, 0, x + 48001},
      {0, -70, y + 48001},
      {500, -70, x + y + 2 * 48001},
      {0, 0, 48001},
  };
  for (const auto& c : cases) EXPECT_EQ(Trace.MoveTime(c.Dx, c.Dy), c.Time) << c.Dx << " " << c.Dy;
}

TEST_F(MoveTimeTest, ARampIsMeasuredInStepsOfItsAxis) {
  const struct {
    const char* Name;
    int Axis, HStep, RampMkm, StartSpeed;
    int Steps;
  } cases[] = {
      {"1 mm on X", AXIS_X, 0, 1000, 600, 160},
      {"1 mm on Y", AXIS_Y, 0, 1000, 600, 80},
      {"a divider halves the step", AXIS_X, 0x0001, 1000, 600, 320},
      {"the Y divider", AXIS_Y, 0x0020, 1000, 0, 320},
      {"at least one step", AXIS_X, 0, 0, 600, 1},
      {"at most 25000", AXIS_X, 0, 1000000, 600, 25000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.HStep = c.HStep;
    // The nibble is a shift count: 0x0020 makes the Y step 200 >> 2 = 50. A micrometre is 16
    // units, so 1000 of them are 16000 / 50 = 320 steps.
    const int step = (c.Axis == AXIS_X ? 100 : 200) >> GetAxisNibble(c.HStep, c.Axis);
    const int start = c.StartSpeed > 0 ? FeedToTimerPeriod(c.StartSpeed, step) : 0;
    int32_t steps = 0, time = 0;
    GetAccelRamp(c.Axis, 1000, c.RampMkm, c.StartSpeed, steps, time);
    EXPECT_EQ(steps, c.Steps);
    EXPECT_EQ(time, RampSum(1000, start, c.Steps, c.Steps));
  }
}

TEST_F(MoveTimeTest, TheHoleThresholdIsAMoveOverAThirdOfTheRectangle) {
  Trace.Width = 301;
  Trace.Rows = 90;
  Trace.CellSize = 160;
  Trace.EffStepX = 80;
  Trace.RowSteps = 2;
  Trace.CellTime = 1000;
  // 301 / 3 x 160 / 80 = 200.67 X steps, 90 x 2 / 3 = 60 Y steps.
  const int t = Trace.MoveTime(200, 60);
  // The X steps are cut to 200, while the move's time in cells is rounded up.
  EXPECT_EQ(Trace.EstimateHoleCells(), static_cast<int>(std::ceil(t / 1000.0)));
  // No cell time gives a threshold of 0 instead of a division by zero.
  Trace.CellTime = 0;
  EXPECT_EQ(Trace.EstimateHoleCells(), 0);
}

TEST_F(MoveTimeTest, CellBoundariesSnapToTheStepGrid) {
  Trace.CellSize = 100;
  Trace.GridShiftX = 2;
  Trace.GridPitch = 400;  // a grid of 4 steps of 100
  // Down takes the cell's left edge to the grid line at or below it, up takes its right edge to
  // the line at or above it. Column 7 up: 800 / 400 = 2 lines, times 4 steps, is 8. Column -5
  // down: -500 / 400 goes to -2, which is -8, so negative columns round away from zero here.
  const struct {
    int Column;
    bool Up;
    int Steps;
  } cases[] = {
      {0, false, 0}, {0, true, 4},  {3, false, 0},  {3, true, 4},   {4, false, 4},
      {4, true, 8},  {7, true, 8},  {-1, false, -4}, {-1, true, 0}, {-5, false, -8},
      {-5, true, -4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Trace.SnapToGrid(c.Column, c.Up), c.Steps) << c.Column << (c.Up ? " up" : " down");
  // Without a grid pitch there is nothing to divide by, and the answer is 0 for a column that gave
  // 8 above.
  Trace.GridPitch = 0;
  EXPECT_EQ(Trace.SnapToGrid(7, true), 0);
}

}  // namespace

/*
 * Works out acceleration ramps and move times from the motion options, and snaps map columns to
 * the motor grid. A move's time is the sum of its axis times plus delays. Long axis moves use the
 * ramp lengths, ramp times and periods held in the object, so these must be set first; short ones
 * use cached running sums of ramp intervals. The hole estimate turns such a move time into a
 * number of cells.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/math/rounding.h"
#include "common/motion/accel_ramp.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "trace/raster/bmp_trace.h"

namespace {

// The options' step of an axis after its divider, 1/16000 mm.
int OptionsAxisStep(int axis) {
  const int step = axis == AXIS_X ? XOptions.StepX : axis == AXIS_Y ? XOptions.StepY : XOptions.StepZ;
  // The divider is a power of two: a step of 80 with a nibble of 2 gives 20.
  return step >> GetAxisNibble(XOptions.HStep, axis);
}

int StartSpeedOf(int axis) {
  return axis == AXIS_X ? XOptions.AccV0_X : axis == AXIS_Y ? XOptions.AccV0_Y : XOptions.AccV0_Z;
}

// The period at which an axis starts to move from rest; 0 without a start speed.
int StartPeriod(int axis) {
  const int speed = StartSpeedOf(axis);
  return speed > 0 ? FeedToTimerPeriod(speed, OptionsAxisStep(axis)) : 0;
}

// The shortest period the ramp may reach: 0.01 ms on the family M board, else 0.0375 ms.
int RampFloor() { return GetMinTimerPeriod(GetMainBoardIC()); }

int FloorDivToInt(int64_t a, int64_t b) { return ClampToInt(FloorDiv(a, b)); }

}  // namespace

void GetAccelRamp(int axis, int period, int rampMkm, int startSpeed, int32_t& rampSteps,
                  int32_t& rampTime) {
  const int step = OptionsAxisStep(axis);
  const int64_t steps = step > 0 ? int64_t{rampMkm} * 16 / step : 1;
  // At least one step, even for a zero ramp length. With 1000 µm and a step of 80, 1000 * 16 / 80
  // gives 200 steps.
  rampSteps = static_cast<int32_t>(std::clamp<int64_t>(steps, 1, MAX_RAMP_STEPS));
  const int start = startSpeed > 0 ? FeedToTimerPeriod(startSpeed, step) : 0;
  TAccelRamp ramp;
  InitAccelRamp(ramp, period, start, rampSteps, RampFloor());
  int64_t time = 0;
  for (int i = 0; i < rampSteps; ++i) time += GetRampInterval(ramp, i);
  rampTime = ClampToInt(time);
}

// The reference stays valid for these values only until a call for the same slot with others
// refills it.
const TBmpTrace::TRampSums& TBmpTrace::GetRampSums(int which, int period, int startPeriod,
                                                   int steps) const {
  TRampSums& r = ShortRamps[which];
  const int floor = RampFloor();
  if (r.Period == period && r.StartPeriod == startPeriod && r.Steps == steps && r.Floor == floor)
    return r;
  TAccelRamp ramp;
  InitAccelRamp(ramp, period, startPeriod, steps, floor);
  // A move shorter than the ramp accelerates over half of it at most.
  const int half = std::max(steps, 0) / 2;
  r.Sums.assign(static_cast<size_t>(half) + 1, 0);
  // Sums[i] is the time of the first i ramp steps, so Sums[0] stays 0.
  for (int i = 0; i < half; ++i) r.Sums[i + 1] = r.Sums[i] + GetRampInterval(ramp, i);
  r.Period = period;
  r.StartPeriod = startPeriod;
  r.Steps = steps;
  r.Floor = floor;
  return r;
}

int TBmpTrace::GetMoveTime(int axis, int steps, bool atWorkSpeed) const {
  const int64_t c = std::llabs(static_cast<int64_t>(steps));
  const int start = StartPeriod(axis);
  if (c < 2) return ClampToInt(c * start);
  const bool isY = axis == AXIS_Y;
  const int rampSteps = isY ? RampStepsY : RampStepsX;
  const int rampTime = isY ? RampTimeY : RampTimeX;
  const int period = isY ? PeriodFastY : atWorkSpeed ? PeriodWork : PeriodFastX;
  if (c >= rampSteps) return ClampToInt(int64_t{period} * (c - rampSteps) + 2 * int64_t{rampTime});
  // Separate slots keep alternating Y, fast X and working X moves from rebuilding each other's
  // sums.
  const int which = isY ? 0 : atWorkSpeed ? 2 : 1;
  const int64_t g = GetRampSums(which, period, start, rampSteps).Sums[static_cast<size_t>(c / 2)];
  // Speeding up and slowing down mirror each other, and an odd middle step runs at the full
  // period: 7 steps take 2 * Sums[3] + period.
  return ClampToInt((c % 2 ? period : 0) + 2 * g);
}

int TBmpTrace::MoveTime(int dx, int dy) const {
  // A move along both axes pays the delay twice, a zero move still once.
  const int k = dx != 0 && dy != 0 ? 2 : 1;
  return ClampToInt(int64_t{GetMoveTime(AXIS_X, dx, false)} + GetMoveTime(AXIS_Y, dy, false) +
                    int64_t{k} * (int64_t{MoveDelay} + 1));
}

int TBmpTrace::EstimateHoleCells() {
  if (CellTime == 0) return 0;
  const double xSteps = EffStepX ? Width / 3.0 * CellSize / EffStepX : 0.0;
  const int a = ClampToInt(static_cast<int64_t>(xSteps));
  const int b = ClampToInt(int64_t{Rows} * RowSteps / 3);
  const int t = MoveTime(a, b);
  // Rounded up: a time of 250 with a CellTime of 100 gives 3 cells.
  return ClampToInt(static_cast<int64_t>(std::ceil(static_cast<double>(t) / CellTime)));
}

int32_t TBmpTrace::SnapToGrid(int column, bool up) const {
  if (GridPitch <= 0) return 0;
  const int64_t p = int64_t{column} * CellSize;
  // The multiple, counted in grid units: above p + CellSize rounded up, or p rounded down.
  const int units = up ? -FloorDivToInt(-(p + CellSize), GridPitch) : FloorDivToInt(p, GridPitch);
  // With CellSize 100, GridPitch 70 and GridShiftX 1, column 2 gives 4 down and 10 up.
  return ClampToInt(int64_t{units} << GridShiftX);
}

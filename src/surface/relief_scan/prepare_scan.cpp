// A relief made ready for a scan run: what the run counts starts at 0 and the planner starts
// from the grid's first cell.

#include <cmath>

#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

// The planner's work per data request before it answers busy: the controller is never kept
// waiting long for its next action, however much of the grid a search crosses.
constexpr int64_t kRequestWorkBudget = 5000;

// Motor steps of Z in 200 mm.
constexpr double kZTravelFine = 3200000.0;

}  // namespace

void TRelief::PrepareScan() {
  if (!IsOpen()) return;
  // The grid keeps the size of its file: the scan settings may have changed since it was made.
  Stride = ReliefStride(Columns);
  UpdateStats();
  ListA.clear();
  ListB.clear();
  CurList = &ListA;
  const int zStep = GetAxisStepLen(2);
  ZTravel = zStep > 0 ? static_cast<int32_t>(std::lround(kZTravelFine / zStep)) : 32767;
  const int vz = XOptions.ScanOpt.VzSurf;
  ZFeedPeriod = vz > 0 ? FeedToTimerPeriod(vz, zStep) : 0;
  ZOffset = 0;
  NTouches = 0;
  NScanStart = 0;
  NMeasured = 0;
  NPainted = 0;
  ZUnit = Hdr->StepZ / 16000.0;
  ActCode = ACT_NULL;
  ActRec = TActData{};
  SegCol = SegRow = 0;
  IsSegStartMeasured = false;
  IsPrevMeasured = false;
  gReliefPlanner.SetWorkBudget(kRequestWorkBudget);
  gReliefPlanner.PrepareScanPlan();
}

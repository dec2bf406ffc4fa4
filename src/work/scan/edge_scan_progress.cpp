// The edge scan's progress while the command runs.

#include <cstdint>
#include <mutex>

#include "common/frame/clock.h"
#include "common/units/step_units.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_progress.h"
#include "trace/escan/escan_record.h"
#include "work/frame/work_frame.h"
#include "work/icont/icont_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/scan/edge_scan.h"

namespace {

// A position in motor steps in scan steps. Both lengths are the configured step halved, the
// scan step as often as the scan shift says and the motor step as the divider does, so either
// may be the shorter one.
int32_t ToScanSteps(int32_t steps, int scanStep, int axis) {
  const int motorStep = GetAxisStepLen(axis);
  if (motorStep <= 0 || scanStep <= 0) return steps;
  return static_cast<int32_t>(int64_t{steps} * motorStep / scanStep);
}

}  // namespace

void UpdateProcessInfo_EScan(bool, const TWorkStatus& st) {
  TEScan* e = gEScan;
  if (!e) return;
  TWorkThread& w = gWorkThread;
  int n = 0;
  uint32_t startTick = 0;
  bool full = false;
  {
    std::lock_guard lock(w.WorkLock);
    n = e->NPoints;
    full = e->IsArCircOverflow != 0;
    startTick = w.Loop.ThreadStartTick;
  }
  const int64_t elapsed = static_cast<int64_t>(Clock().TickMs() - startTick);
  const bool hadRegion = e->NArCirc > 0;
  const TRect region = e->Rect;
  bool redraw = TakeEScanRecords(*e, n, elapsed);
  // The view keeps the whole scanned region in sight as it grows.
  if (redraw && (!hadRegion || !(e->Rect == region))) IContFrame().ZoomToFit();
  e->State = static_cast<int16_t>(st.State.Detail);
  // The head's place from the zero point the scan began at, as the records give theirs.
  const Txy pos{ToScanSteps(st.Dsp.X, e->ScanStepX, 0), ToScanSteps(st.Dsp.Y, e->ScanStepY, 1)};
  if (!(pos == e->Pos)) {
    e->Pos = pos;
    redraw = true;
  }
  if (redraw) WorkFrame().RedrawWorkView();
  const int32_t pt[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
  ShowWorkPos(e->NArCirc, pt, false);
  ShowWorkTime(elapsed, 0, elapsed);
  if (e->IsContClosed || full) {
    std::lock_guard lock(w.WorkLock);
    w.Results.IsEScanMxEnd = true;
  }
}

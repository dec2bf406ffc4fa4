/*
 * Works out the distances for the prescan lift, in steps, and starts that move. RunPrescanLift
 * copies the touch result under the work lock, stores the distances in gWorkExec.WorkTB and hands
 * a move to RunNextStep. ZTchBase must be set beforehand, as AfterTouch does, and WorkTB must keep
 * its values until the move ends, because AfterPrescanUp subtracts them.
 */
#include "work/finish/prescan_lift.h"

#include <climits>
#include <cmath>
#include <mutex>

#include "common/units/step_units.h"
#include "document/seams/scan_surface_services.h"
#include "link/work_state/work_capture_services.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/finish/next_step.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_flags.h"

namespace {

int StepsToMkm(int32_t steps) {
  return static_cast<int>(std::lround(StepsToMm(steps, 2) * 1000.0));
}

// The highest Z of the scanned surface, micrometres; 0 while nothing is scanned.
int32_t GetScanMaxMkm() {
  return gScanGrid.IsOpen() && gScanGrid.ZMaxMkm != SG_NO_Z ? gScanGrid.ZMaxMkm : 0;
}

}  // namespace

int RunPrescanLift() {
  TWorkThread& w = gWorkThread;
  int32_t traceId = -1, startFrame = 1, zTchBase = INT_MAX, endX = 0, endY = 0;
  bool resuming = false;
  {
    std::lock_guard lock(w.WorkLock);
    traceId = w.Command.TaskTraceId;
    startFrame = w.Command.TaskStartFrame;
    zTchBase = w.Command.ZTchBase;
    endX = w.Results.MCmdEndCoords.State.X;
    endY = w.Results.MCmdEndCoords.State.Y;
    resuming = w.Command.IsResume_Continue;
  }
  TWorkTB& tb = gWorkExec.WorkTB;
  IWorkCaptureServices& capture = WorkCaptureServices();
  tb.Dz_FocusToFirstFrame = capture.GetPrescanFocusToStartDzSteps(1);
  tb.Dz_FocusToStart = capture.GetPrescanFocusToStartDzSteps(startFrame);
  // INT_MAX stands for an unknown distance; leaving here keeps it out of the sum below, which
  // would overflow with a positive touch base.
  if (tb.Dz_FocusToFirstFrame == INT_MAX || tb.Dz_FocusToStart == INT_MAX) return 0;
  const int32_t zTchBasePScan = tb.Dz_FocusToStart + zTchBase;
  {
    std::lock_guard lock(w.WorkLock);
    w.Command.ZTchBasePScan = zTchBasePScan;
  }
  FinishLogF("ZTchBase = %5d steps (%6d mkm), ZTchBasePScan = %5d steps (%6d mkm)\n", zTchBase,
             StepsToMkm(zTchBase), zTchBasePScan, StepsToMkm(zTchBasePScan));
  FinishLogF("Dz_FocusToStart = %5d steps (%6d mkm), Dz_FocusToFirstFrame = %d steps (%6d mkm)\n",
             tb.Dz_FocusToStart, StepsToMkm(tb.Dz_FocusToStart), tb.Dz_FocusToFirstFrame,
             StepsToMkm(tb.Dz_FocusToFirstFrame));
  const bool scanned = ScanSurfaceServices().HasScanPoints();
  // A fresh vector job without scan points has no scanned top to rise to, so the distance is 0,
  // yet the move is still made to let NEXTACTION_PRESCAN_UP follow.
  if (traceId == TR_VEC && !resuming && !scanned) {
    tb.Dz_FocusToZMax = 0;
    FinishLogF("IsNoMoveXY = 1\n");
  } else {
    const int32_t maxMkm = GetScanMaxMkm();
    const int32_t maxSteps = MmToSteps(2, maxMkm / 1000.0);
    // The touch base is taken off the top's height to get a distance: 620 - 500 gives a lift of
    // 120.
    tb.Dz_FocusToZMax = maxSteps - zTchBase;
    FinishLogF("Dz_FocusToZMax = %d - %d = %d steps, ZScanMaxMkm=%d mkm (%d steps), "
               "xyz_focus[Z_CH] = %d steps\n",
               maxSteps, zTchBase, tb.Dz_FocusToZMax, maxMkm, maxSteps, zTchBase);
  }
  // The move is given relative to the workpiece zero point, so its position is taken off: an end X
  // of 1500 with the zero at 1000 becomes 500.
  const TWpz zero = WorkFrame().GetWZero();
  return RunNextStep(StepMove(endX - zero.X, endY - zero.Y, tb.Dz_FocusToZMax, ZWPZ | DZVAL,
                              NEXTACTION_PRESCAN_UP));
}

/*
 * Maps the command that just ended to a record of the step to follow. PlanNextAction copies the
 * task through ReadTask, then branches on the finished command; a finished move branches again on
 * the stored next action. XOptions and gWorkExec are read live, outside the work lock that guards
 * the copy. The results are plain TNextStep values, and a move carries in its next action the case
 * that will be chosen when that move ends.
 */
#include "work/finish/next_action_plan.h"

#include <climits>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/seams/toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "raster/material/ramp_services.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/saved_work_pos.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"

namespace {

// What the plan reads of the worker, copied under the work lock.
struct TTaskView {
  int32_t TraceId = -1;
  int32_t StartFrame = 1;
  int32_t LastVector = -1;
  bool Continue = false;
  int32_t PendingX = 0, PendingY = 0;
  bool EdgeScan = false;
};

// One lock covers all the fields, so trace, frame and resume flag belong to the same moment. The
// lock ends with the return, which lets PlanWorkAfterTouch read again after PlanNextAction has
// done so.
TTaskView ReadTask() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TTaskView t;
  t.TraceId = w.Command.TaskTraceId;
  t.StartFrame = w.Command.TaskStartFrame;
  t.LastVector = w.Loop.MillEndFrame_Sel;
  t.Continue = w.Command.IsResume_Continue;
  t.PendingX = w.Command.PendingPt[0];
  t.PendingY = w.Command.PendingPt[1];
  t.EdgeScan = w.Task.EScan.has_value();
  return t;
}

bool IsLaserEngraving() { return XOptions.Mode == MD_ENGRAVE && XOptions.IsLaserEngrave; }

bool FramePanelOpen() { return gMainFrame && gMainFrame->IsFramePanelOpen(); }

int WorkMCmdOf(int32_t traceId) { return traceId == TR_VEC ? MCMD_VECTOR : MCMD_ENGRAVE; }

// The return to the workpiece zero point at the end height.
TNextStep ReturnMove(int32_t nextAction) {
  return StepMove(0, 0, 0, ZWPZ | DZEND | OUTZSW, nextAction);
}

// TR_CONT and TR_SGRID are tested before the mode, because in engraving mode they would otherwise
// fall into the touch branch.
TNextStep AfterMposStart(const TTaskView& t) {
  if (t.TraceId == TR_CONT) return StepStartWork(MCMD_VECTOR);
  if (t.TraceId == TR_SGRID) return StepStartWork(XOptions.IsLaserScan ? MCMD_ENGRAVE : MCMD_TOUCH);
  switch (XOptions.Mode) {
    case MD_ENGRAVE:
      if (IsAutoClearance()) return StepStartWork(MCMD_TOUCH);
      return StepProcessStart(MCMD_TOUCH, -1, -1, 0, 0);
    case MD_SURF: return StepStartWork(MCMD_SURF);
    default: return StepStartWork(MCMD_VECTOR);
  }
}

// The work starts at once only with the Frames panel closed, no resume and, for a vector trace, no
// last vector set. LastVector 0 already counts as a limit, so it opens the dialog; -1 does not.
TNextStep AfterEngrAction(const TTaskView& t) {
  const bool limitedVec = t.TraceId == TR_VEC && t.LastVector >= 0;
  if (!FramePanelOpen() && !t.Continue && !limitedVec)
    return StepStartWork(WorkMCmdOf(t.TraceId));
  return StepContinueDlg(t.StartFrame, XOptions.Mode == MD_MILL);
}

TNextStep AfterPrescanUp(const TTaskView& t) {
  const TWorkTB& tb = gWorkExec.WorkTB;
  // RunPrescanLift has passed Dz_FocusToZMax as its z, so this difference brings the sum of both
  // moves to Dz_FocusToStart: with 30 to the start and 120 to the top, 120 and then 30 - 120 = -90
  // leave 30.
  const int32_t z = tb.Dz_FocusToStart - tb.Dz_FocusToZMax;
  const uint32_t flags = ZWPZ | DZVAL | (t.TraceId == TR_BMP ? BMPACCEL : 0u);
  // A resumed vector job goes back to its saved X and Y, while its height still comes from the
  // difference above and savedZ is not used. Without a saved position the chain ends with 0.
  if (t.TraceId == TR_VEC && t.Continue) {
    int32_t x = 0, y = 0, savedZ = 0;
    if (!GetSavedWorkPos(x, y, savedZ)) return NoStep(0);
    return StepMove(x, y, z, flags, NEXTACTION_ENGR);
  }
  return StepMoveToFrame(t.StartFrame, t.TraceId, flags, NEXTACTION_ENGR, z);
}

// The start from the Frames panel's frame that waited for the reference move: the panel's
// trace and frame as they are now.
TNextStep AfterRepeatStartFrame() {
  if (!FramePanelOpen()) return NoStep(0);
  const int32_t trace = gMainFrame->GetFramePanelMode();
  const int32_t frame = gMainFrame->GetFramePanelFrame();
  if (gWorkExec.IsRestartAfterRef) return StepPrepareStart(trace, MINF_RDWPZPOS, CHKABS, frame);
  return StepMoveToFrame(frame, trace, LOCKZ, NEXTACTION_NONE, NO_Z_MOVE);
}

TNextStep AfterMove(int32_t n, const TTaskView& t) {
  switch (n) {
    case NEXTACTION_MPOSSTART: return AfterMposStart(t);
    case NEXTACTION_MILLCONTOUR: return StepStartWork(MCMD_VECTOR);
    case NEXTACTION_REPEATPASS: return StepProcessStart(MCMD_MOVEPOS, -1, 1, 0, 0);
    case NEXTACTION_MILLSCANSTART: return StepPrepareStart(TR_SGRID, MINF_RDPOS, 0, -1);
    case NEXTACTION_MILLSTART: return StepPrepareStart(-1, MINF_RDPOS, 0, -1);
    case NEXTACTION_MILLSTART_SEL: return StepCall(TNextCall::StartMillWork);
    case NEXTACTION_MILLSTARTPOINT: return StepCall(TNextCall::StartMillFromPoint);
    case NEXTACTION_ENGR: return AfterEngrAction(t);
    case NEXTACTION_TOUCH: return StepStartWork(MCMD_TOUCH);
    case NEXTACTION_PRESCAN_UP: return AfterPrescanUp(t);
    case NEXTACTION_REPEAT_STARTFRM: return AfterRepeatStartFrame();
    default: return NoStep(1);
  }
}

// Laser engraving without the prescan surface: to the start of the work at the touched height.
TNextStep LaserAfterTouch(const TTaskView& t) {
  if (t.TraceId == TR_VEC && t.Continue) {
    int32_t x = 0, y = 0, z = 0;
    if (!GetSavedWorkPos(x, y, z)) return NoStep(0);
    return StepMove(x, y, z, ZWPZ | LOCKZ, NEXTACTION_ENGR);
  }
  const uint32_t flags = ZWPZ | LOCKZ | (t.TraceId == TR_BMP ? BMPACCEL : 0u);
  return StepMoveToFrame(t.StartFrame, t.TraceId, flags, NEXTACTION_ENGR, NO_Z_MOVE);
}

TNextStep AfterVector(const TTaskView& t) {
  if (t.TraceId == TR_CONT) return ReturnMove(NEXTACTION_NONE);
  if (XOptions.Mode == MD_ENGRAVE) return StepCall(NEXT_ENGRAVE_LAYER);
  if (XOptions.Mode != MD_MILL) return NoStep(1);
  // Endless milling returns with NEXTACTION_MPOSSTART, so the end of that move leads through
  // AfterMposStart to the next start. It is tested before the stop limit, which therefore has no
  // effect here.
  if (gWorkExec.IsProcessEndless) return ReturnMove(NEXTACTION_MPOSSTART);
  const int32_t last = t.LastVector;
  // LastVector is an index, so the final command is count - 1: of 10 commands, last = 6 gives 6 <
  // 9 and counts as stopped early, last = 9 does not, and -1 fails the first test.
  const bool stoppedEarly = last >= 0 && last < ToolpathServices().GetToolpathCmdCount() - 1;
  if (stoppedEarly || XOptions.IsMillRetWZero) return ReturnMove(NEXTACTION_NONE);
  return NoStep(1);
}

}  // namespace

bool IsPrescanTouch() {
  return XOptions.Mode == MD_ENGRAVE && XOptions.IsLaserEngrave && XOptions.ZCtlMode == 1;
}

TNextStep PlanWorkAfterTouch() {
  const TTaskView t = ReadTask();
  if (!FramePanelOpen() && !t.Continue) return StepStartWork(WorkMCmdOf(t.TraceId));
  return StepContinueDlg(t.StartFrame, XOptions.Mode == MD_MILL);
}

TNextStep PlanNextAction(int k, int32_t nextAction) {
  const TTaskView t = ReadTask();
  switch (k) {
    case MCMD_TOUCH:
      if (XOptions.Mode != MD_ENGRAVE && XOptions.Mode != MD_MILL) return NoStep(1);
      if (t.TraceId == TR_SGRID) return StepStartWork(MCMD_ENGRAVE);
      if (IsLaserEngraving()) return LaserAfterTouch(t);
      return PlanWorkAfterTouch();
    case MCMD_ENGRAVE:
      if (t.TraceId == TR_SGRID)
        return StepMove(0, 0, 0, ZWPZ | DZEND | OUTZSW | (XOptions.IsLaserScan ? LOCKZ : 0u),
                        NEXTACTION_NONE);
      if (XOptions.Mode == MD_ENGRAVE) return StepCall(NEXT_ENGRAVE_LAYER);
      return NoStep(1);
    case MCMD_SURF: return StepMove(0, 0, 0, ZWPZ | LOCKZ, NEXTACTION_NONE);
    case MCMD_VECTOR: return AfterVector(t);
    case MCMD_MOVEPOS: return AfterMove(nextAction, t);
    case MCMD_ICONT:
      // INT_MAX in X alone marks that no point is pending. AfterInputContour puts the mark back
      // after the step, so a point is not used again for a later contour.
      if (t.PendingX != INT_MAX) return StepMove(t.PendingX, t.PendingY, 0, ZWPZ | LOCKZ, NEXTACTION_NONE);
      // An edge scan ends where its last circle was: the head goes back to the zero point.
      if (t.EdgeScan) return StepMove(0, 0, 0, ZWPZ | LOCKZ, NEXTACTION_NONE);
      return NoStep(1);
    default: return NoStep(1);
  }
}

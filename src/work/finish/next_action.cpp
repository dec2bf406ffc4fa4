// ProcessNextAction: the chain's next step after a command that ended with EXIT_DONE, with what
// goes with it (the touched Z, the prescan lift, the milling continue, the tool-height report);
// the choice of the step itself is next_action_plan.cpp.

#include <climits>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "common/units/unit_texts.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_capture_services.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_record.h"
#include "trace/trace_kinds.h"
#include "work/exec/mill_work_status.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/finish/finish_work.h"
#include "work/finish/next_action_plan.h"
#include "work/finish/prescan_lift.h"
#include "work/finish/sw_tool_finish.h"
#include "work/frame/work_frame.h"

namespace {

constexpr int kMsgNoWorkState = 583;
constexpr int kMsgToolCorrected = 1291;

// The milling continue dialog over the loaded work state, its tool marker at the saved place.
int ShowMillContinue() {
  TWorkThread& w = gWorkThread;
  if (XOptions.Mode == MD_MILL) w.Command.IsResume_Continue = true;
  const TWorkState* ws = gWorkExec.WorkStateBuf.get();
  if (!ws) {
    w.Command.IsResume_Continue = false;
    ErrorWinId(kMsgNoWorkState, STR_CAPTION_ERROR);
    return 0;
  }
  const TWpz zero = WorkFrame().GetWZero();
  const int32_t marker[3] = {ws->StartPos[0] - zero.X, zero.Y - ws->StartPos[1],
                             ws->StartPos[2] - zero.Z};
  WorkCaptureServices().DrawTracePos(marker);
  return RunNextStep(StepContinueDlg(ws->StartFrame, true));
}

// The workpiece zero point follows the new tool: the operator is told by how much.
int ReportToolCorrection() {
  gWorkExec.ZToolPosWZeroZ = WorkFrame().GetWZero().Z;
  const double dz = MmToUnits(StepsToMm(gWorkExec.ToolDz, 2));
  const std::string text =
      FormatF(LoadStr(kMsgToolCorrected).c_str(), dz, LengthUnitText().c_str());
  YesNoDialog(text, STR_CAPTION_INFO, MB_OK | MB_ICONINFORMATION);
  return 1;
}

// The machine goes to the input contour's left-top corner, when one was asked: from there on
// the workpiece's zero point has no offsets.
int AfterInputContour(const TNextStep& step) {
  if (step.Call != TNextCall::None && RunNextStep(step) && gDoc)
    gDoc->Stone.ZeroX = gDoc->Stone.ZeroY = 0;
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.PendingPt[0] = gWorkThread.Command.PendingPt[1] = INT_MAX;
  return 1;
}

int AfterMove() {
  const int32_t n = gWorkExec.NextAction;
  gWorkExec.NextAction = NEXTACTION_NONE;
  switch (n) {
    case NEXTACTION_MILLMSGCONTINUE: return ShowMillContinue();
    case NEXTACTION_SWTOOLCORR: return ReportToolCorrection();
    case NEXTACTION_PRESCAN_UP: {
      const TWorkTB& tb = gWorkExec.WorkTB;
      FinishLogF("MovePos.z = WorkTB.Dz_FocusToStart - WorkTB.Dz_FocusToZMax = %d - %d = %d "
                 "steps\n",
                 tb.Dz_FocusToStart, tb.Dz_FocusToZMax, tb.Dz_FocusToStart - tb.Dz_FocusToZMax);
      break;
    }
    default: break;
  }
  return RunNextStep(PlanNextAction(MCMD_MOVEPOS, n));
}

int AfterTouch() {
  if (XOptions.Mode != MD_ENGRAVE && XOptions.Mode != MD_MILL) return 1;
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    w.Command.ZTchBase = w.Results.MCmdEndCoords.State.Z;
  }
  bool sgrid = false;
  {
    std::lock_guard lock(w.WorkLock);
    sgrid = w.Command.TaskTraceId == TR_SGRID;
  }
  if (!sgrid && IsPrescanTouch()) return RunPrescanLift();
  return RunNextStep(PlanNextAction(MCMD_TOUCH, NEXTACTION_NONE));
}

}  // namespace

void SetNextAction(int32_t value) {
  gWorkExec.NextAction = value;
  FinishLogF("NextAction = NEXTACTION_%s (%d)\n", NextActionName(value), value);
}

int ProcessNextAction(int finishedMCmd) {
  switch (finishedMCmd) {
    case MCMD_TOUCH: return AfterTouch();
    case MCMD_MOVEPOS: return AfterMove();
    case MCMD_SWTOOL: return FinishSwTool();
    case MCMD_ICONT:
      // The edge scan's return to the zero point leaves the workpiece's offsets as they are.
      if (gEScan) return RunNextStep(PlanNextAction(MCMD_ICONT, NEXTACTION_NONE));
      return AfterInputContour(PlanNextAction(MCMD_ICONT, NEXTACTION_NONE));
    default: break;
  }
  const TNextStep step = PlanNextAction(finishedMCmd, NEXTACTION_NONE);
  if (step.Call == NEXT_ENGRAVE_LAYER) return FinishEngraveLayer();
  // Milling endlessly: the next round starts from a fresh run state, not the one just ended.
  if (finishedMCmd == MCMD_VECTOR && XOptions.Mode == MD_MILL &&
      step.NextAction == NEXTACTION_MPOSSTART)
    ResetMillWorkStatus();
  return RunNextStep(step);
}

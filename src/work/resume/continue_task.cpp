#include "work/resume/continue_task.h"

#include <memory>
#include <mutex>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/work_thread.h"
#include "raster/material/ramp_services.h"
#include "toolpath/model/toolpath.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_flags.h"
#include "work/prescan/prescan_init.h"
#include "work/resume/apply_work_state.h"
#include "work/start/assign_offsets.h"
#include "work/start/prestart_questions.h"
#include "work/start/start_calls.h"
#include "work/start/work_start.h"
#include "work/wstart/zctl_mode.h"

namespace {

constexpr int MSG_CANT_CONTINUE = 922;  // "... %s changed."
constexpr int CAPTION_WORK_STATE_INFO = 824;
// The offsets of a running task.
constexpr int32_t CONTINUE_OFFSETS_MODE = 2;

void ClearContinue() { gWorkThread.Command.IsResume_Continue = false; }

std::string ContinueRefusal(int err) {
  std::string text = LoadStr(MSG_CANT_CONTINUE);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, LoadStr(err));
  return text;
}

// The record fits the document and the settings; else the refusal is shown.
bool ApplyAndCheck() {
  int err = 0;
  if (!ApplyWorkState(err)) {
    ErrorWinStr(ContinueRefusal(err), 0);
    return false;
  }
  if (!CheckWorkStateParameters(err)) {
    // A layer slot that cannot be made current fails without a text of its own.
    if (err != 0) ErrorWinStr(LoadStr(err), CAPTION_WORK_STATE_INFO);
    return false;
  }
  return true;
}

// The move to the saved position of a vector task, relative to the zero point.
int MoveToSavedPos(const TWorkState& r, uint32_t flags, int32_t nextAction, int32_t query) {
  const TWpz zero = WorkFrame().GetWZero();
  return StartCalls().MoveMachinePos(r.StartPos[0] - zero.X, r.StartPos[1] - zero.Y, 0, flags,
                                     nextAction, query, nullptr);
}

int ContinueImpact(const TWorkState& r, uint32_t base, int32_t query) {
  if (r.TaskTraceId == TR_BMP) gWorkExec.IsRestoreWorkSpeed = true;
  if (r.TaskTraceId == TR_VEC) {
    SaveStateToVectorCtl(r);
    return MoveToSavedPos(r, base | DZEND, IsAutoClearance() ? NEXTACTION_TOUCH : NEXTACTION_ENGR,
                          query);
  }
  // The normal start of the raster from the saved frame; a continue asks no start dialog.
  return PrepareStartWork(TR_BMP, query, 0, r.StartFrame);
}

int ContinueLaser(const TWorkState& r, uint32_t base, int32_t query) {
  if (r.TaskTraceId == TR_BMP) gWorkExec.IsRestoreWorkSpeed = true;
  if (r.TaskTraceId == TR_VEC) SaveStateToVectorCtl(r);
  const bool prescanSurface = XOptions.ZCtlMode == 1;
  const uint32_t flags = base | (prescanSurface ? DZEND : LOCKZ);
  if (r.TaskTraceId == TR_VEC && !IsAutoClearance())
    return MoveToSavedPos(r, flags | DZEND, NEXTACTION_ENGR, query);
  IStartCalls& calls = StartCalls();
  if (IsPrescanOn())
    return calls.MoveMachinePos(0, 0, 0, flags, NEXTACTION_TOUCH, MINF_RDPOS, nullptr);
  return calls.MoveToTraceFrame(prescanSurface ? 1 : r.StartFrame, r.TaskTraceId, flags,
                                NEXTACTION_MPOSSTART, MINF_RDPOS, 0, nullptr);
}

// How far the scanned surface lifts the toolpath's highest point, micrometres.
int32_t SurfaceLiftMkm() {
  if (!gMainFrame || !IsScanSurfApplied()) return 0;
  return gToolpath.Max[2] - gToolpath.ZMaxCopy;
}

// The tool goes to the pause point at the plunge height; "Resume milling" follows the move.
int ContinueMilling(const TWorkState& r, int forceMRef, int32_t query) {
  SaveStateToVectorCtl(r);
  int32_t x = 0, y = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TVectorCtl& vc = gWorkThread.VecCtl;
    vc.PauseY = -vc.PauseY;
    x = vc.PauseX;
    y = vc.PauseY;
  }
  const int32_t z0 = MkmToSteps(2, XOptions.MillHZDown + SurfaceLiftMkm());
  FinishLogF("DoProcessContinue(): VectorCtl.PauseXYZ: x%d, y%d, z0=%d, IsForceMRef=%d\n", x, y, z0,
             forceMRef);
  const uint32_t flags = ZWPZ | ZVAL | OUTZSW | SKIPASKGOREF | (forceMRef ? REF : 0u);
  return StartCalls().MoveMachinePos(x, y, z0, flags, NEXTACTION_MILLMSGCONTINUE, query, nullptr);
}

// A relief scan has no continue command: the checks ran, nothing starts (so the continue is
// cleared), and the operator is told so.
int ContinueRelief() {
  Ui().SetStatusText(LoadStr(MSG_RELIEF_NO_CONTINUE));
  return 0;
}

int ContinueLoaded(const TWorkState& r, int withWarnings, int forceMRef) {
  if (withWarnings && !ContinueForceMRef() && !AskResumeContinue()) return 0;
  gWorkThread.Command.IsResume_Continue = true;
  if (!ApplyAndCheck()) return 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.TaskTraceId = r.TaskTraceId;
    gWorkThread.Command.TaskStartFrame = r.StartFrame;
  }
  AssignOffsets(r.TaskTraceId, gMainFrame && gMainFrame->IsLayoutView(), CONTINUE_OFFSETS_MODE);
  const uint32_t base = ZWPZ | OUTZSW | (forceMRef ? REF : 0u);
  const int32_t query = forceMRef ? MINF_WRWPZ : MINF_RDWPZPOS;
  switch (XOptions.Mode) {
    case MD_ENGRAVE:
      return XOptions.IsLaserEngrave ? ContinueLaser(r, base, query)
                                     : ContinueImpact(r, base, query);
    case MD_MILL: return ContinueMilling(r, forceMRef, query);
    default: return ContinueRelief();
  }
}

}  // namespace

int ContinueForceMRef() {
  switch (XOptions.Mode) {
    case MD_SURF: return 0;
    case MD_MILL: return 1;
    default: return XOptions.IsAbsCoords ? 1 : 0;
  }
}

int DoProcessContinue(int withWarnings, int forceMRef) {
  // Held here: what the continue starts may replace the loaded record.
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  const bool loaded = held != nullptr;
  const int result = loaded ? ContinueLoaded(*held, withWarnings, forceMRef) : 0;
  // Whatever did not start leaves no continue behind for the next start to take up.
  if (!result) ClearContinue();
  FinishLogF(
      "DoProcessContinue()=%d: IsProcessWarnings=%d, IsForceMRef=%d, IsWorkStateBufExists=%d\n",
      result, withWarnings, forceMRef, loaded ? 1 : 0);
  return result;
}

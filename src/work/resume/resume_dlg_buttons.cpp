#include "work/resume/resume_dlg_buttons.h"

#include <array>
#include <memory>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_offsets.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/frame/work_frame.h"
#include "work/start/assign_offsets.h"
#include "work/start/process_start.h"
#include "work/start/start_calls.h"
#include "work/start/work_start.h"
#include "work/wstate/work_state_load.h"

namespace {

constexpr int kMsgPumpSensorOff = 801;
// The offsets of a task under way.
constexpr int32_t kResumeGoOffsetsMode = 2;

// The machine takes the zero point and the position (steps) before the job goes on. The
// absolute-coordinates flag goes with them as the machine works.
int WriteMachinePosition(const TWpz& zero, const std::array<int32_t, 3>& pos) {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TMCoordInfo& c = gWorkThread.CoordInfo;
    c = TMCoordInfo{};
    c.Cmd = MINF_WRWPZPOS;
    c.IsMInf_WrAbsMode = IsAbsCoordsOn() ? 1 : 0;
    c.xyz_wpz = {zero.X, zero.Y, zero.Z};
    c.xyz_pos = pos;
  }
  IStartCalls& calls = StartCalls();
  return calls.CheckMxPort(false) &&
         calls.DoMCoordInfo(MINF_WRWPZPOS, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK,
                            MX_PORT_OF_OPTIONS, -1);
}

int ContinueToolpath(const TWorkState& r) {
  const std::array<int32_t, 3> pos = {r.StartPos[0], r.StartPos[1], r.StartPos[2]};
  if (!WriteMachinePosition(WorkFrame().GetWZero(), pos)) return 0;
  return StartMillFromPoint();
}

// The engraving starts from the saved frame where the machine is told it stands: the frame's
// start point on the workpiece at the saved height.
int ContinueRaster(const TWorkState& r) {
  if (!CheckWorkTrace()) return 0;
  AssignOffsets(r.TaskTraceId, IsStone(), kResumeGoOffsetsMode);
  TStepPt start;
  if (!GetTraceFramePos(-1, r.TaskTraceId, r.StartFrame, start)) return 0;
  TWorkOffsets o;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    o = gWorkOffsets;
  }
  const TWpz zero = WorkFrame().GetWZero();
  const std::array<int32_t, 3> pos = {start.x + zero.X - o.PtWpzSteps.x + o.PtImgSteps.x,
                                      start.y + zero.Y - o.PtWpzSteps.y + o.PtImgSteps.y,
                                      r.StartPos[2]};
  if (!WriteMachinePosition(zero, pos)) return 0;
  gWorkExec.IsRestoreWorkSpeed = true;
  if (ProcessStartWork(MCMD_ENGRAVE, r.TaskTraceId, r.StartFrame, MINF_RDPOS, 0)) return 1;
  // A later fresh start keeps the material's own speed.
  gWorkExec.IsRestoreWorkSpeed = false;
  return 0;
}

// After each button: a laser machine takes the box's state.
void TakePumpBox(bool pumpBox) {
  if (IsLaserEngrave()) XOptions.IsLaserPumpSensor = pumpBox ? 1 : 0;
}

void CloseResumeDlg() {
  WorkFrame().CloseResumeDlg();
  WorkFrame().UpdateToolDlgs(-1, 0);
}

}  // namespace

int ResumeDlgContinue(bool pumpBox) {
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  int started = 0;
  if (held) {
    const TWorkState r = *held;
    const bool toolpath = IsMillMode() || (IsEngraveMode() && r.TaskTraceId == TR_VEC);
    started = toolpath ? ContinueToolpath(r) : ContinueRaster(r);
  }
  FinishLogF("Resume dialog: Continue = %d\n", started);
  TakePumpBox(pumpBox);
  if (started) CloseResumeDlg();
  return started;
}

void ResumeDlgStop(bool pumpBox) {
  FinishLogF("Resume dialog: Stop\n");
  gWorkThread.Command.IsResume_SaveExit = false;
  if (const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf) {
    TWorkState stopped = *held;
    DestroyWorkState(1);
    // Kept as a stopped job: the next start neither offers it nor asks about it.
    stopped.IsSaveExit = 0;
    stopped.IsStopExit = 1;
    SaveWorkState(stopped, 0);
  }
  LoadWorkState(nullptr, 0);
  WorkFrame().RedrawWorkView();
  TakePumpBox(pumpBox);
  CloseResumeDlg();
}

void ResumeDlgExit(bool pumpBox) {
  FinishLogF("Resume dialog: Exit\n");
  gWorkThread.Command.IsResumeExit = true;
  DestroyWorkState(0);
  WorkFrame().PostCloseFrame();
  TakePumpBox(pumpBox);
  CloseResumeDlg();
}

void WarnPumpSensorOff() {
  YesNoDialogId(kMsgPumpSensorOff, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
}

/*
 * Prepares the worker and the display for the resume dialog from the held record. The trace and
 * touch bases go to the worker first, in every mode; then the mode decides how the saved position
 * becomes a work status. Milling stores it directly, a vector layer goes through
 * ShowVectorResumePos, and other engraving leaves it to SetWorkStatusFromPos. Shared worker fields
 * are written under WorkLock.
 */
#include "work/resume/resume_dlg_init.h"

#include <memory>
#include <mutex>

#include "common/frame/state_queries.h"
#include "link/work_state/work_state.h"
#include "link/worker/work_thread.h"
#include "toolpath/services/cur_mill_line.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/moves/work_status_pos.h"
#include "work/start/assign_offsets.h"

namespace {

// The offsets of a task under way.
constexpr int32_t kResumeShowOffsetsMode = 2;

TMxState ResumeSavedPos(const TWorkState& r) {
  TMxState pos;
  pos.X = r.StartPos[0];
  pos.Y = r.StartPos[1];
  pos.Z = r.StartPos[2];
  return pos;
}

// A vector layer's job: the status at the saved position and toolpath line, shown in the
// information bar and the work view.
void ShowVectorResumePos(const TWorkState& r, const TMxState& pos) {
  const TWpz zero = WorkFrame().GetWZero();
  TWorkStatus status;
  status.State.X = pos.X;
  status.State.Y = pos.Y;
  status.State.Z = pos.Z;
  // The display position counts from the zero point while State keeps machine steps: X 5000 with
  // the zero point at 2000 shows as 3000. Z is set in State only.
  status.Dsp.X = pos.X - zero.X;
  status.Dsp.Y = pos.Y - zero.Y;
  status.WFrame = r.StartFrame;
  status.Dsp.Index = r.StartFrame;
  {
    // The lock covers just the copy; the calls that redraw the bar and the view run after it is
    // released.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.WorkStatus = status;
  }
  const int32_t point[4] = {status.Dsp.X, status.Dsp.Y, status.Dsp.Z, status.Dsp.W4};
  ShowWorkPos(r.StartFrame, point, true);
  SetCurMillLine(r.StartFrame);
  WorkFrame().RedrawWorkView();
}

}  // namespace

void InitResumeDlg() {
  TWorkThread& w = gWorkThread;
  // Cleared before the record is tested, so that an exit request left by ResumeDlgExit goes even
  // when nothing is loaded.
  w.Command.IsResumeExit = false;
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  if (!held) return;
  const TWorkState& r = *held;
  {
    std::lock_guard lock(w.WorkLock);
    w.Command.TaskTraceId = r.TaskTraceId;
    w.Command.ZTchBase = r.ZTchBase;
    w.Command.ZTchBasePScan = r.ZTchBasePScan;
  }
  const TMxState pos = ResumeSavedPos(r);
  if (IsMillMode()) {
    TWorkStatus status;
    status.State = pos;
    std::lock_guard lock(w.WorkLock);
    w.WorkStatus = status;
    return;
  }
  // A mode that is neither milling nor engraving gets the trace and touch bases but no status.
  if (!IsEngraveMode()) return;
  AssignOffsets(r.TaskTraceId, IsStone(), kResumeShowOffsetsMode);
  if (r.IsVectorLyr)
    ShowVectorResumePos(r, pos);
  else
    SetWorkStatusFromPos(r.TaskTraceId, r.StartFrame, pos);
}

bool IsResumePumpBoxShown() { return IsLaserEngrave() && !IsMillMode(); }

/*
 * Carries out the buttons of the two continue dialogs. For engraving, the set-up copies the trace
 * and end position from the worker, then refreshes the view, the offsets and the work status in
 * that order; going on starts the command that fits the same trace id. For milling, resuming
 * stores the chosen speed and spindle option and starts a move whose next action leads on to the
 * milling. Both cancels clear IsResume_Continue, so that a later start does not take the abandoned
 * continue up.
 */
#include "work/resume/continue_actions.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/seams/view_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work_state.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/moves/start_work.h"
#include "work/moves/work_status_pos.h"
#include "work/resume/continue_texts.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr int kMsgWrongValue = 838;
// The continue's offsets: those of a running task.
constexpr int32_t kContinueOffsetsMode = 2;

int ContinueMCmd() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.Command.TaskTraceId == TR_VEC ? MCMD_VECTOR : MCMD_ENGRAVE;
}

}  // namespace

TResumeWorkPos InitContinueEngr(int32_t frame) {
  TWorkThread& w = gWorkThread;
  int32_t trace = -1;
  TMxState end;
  {
    // Trace and end position are copied under one lock, which is released before the view and
    // offset calls below.
    std::lock_guard lock(w.WorkLock);
    trace = w.Command.TaskTraceId;
    end = w.Results.MCmdEndCoords.State;
  }
  // The layout view maps the workpiece to the window as it is now: the marker lands where the
  // head stands.
  ViewServices().UpdateView(VIEW_UPDATE_SIZES);
  AssignOffsets(trace, IsEngraveMode() && IsStone(), kContinueOffsetsMode);
  TResumeWorkPos resume;
  resume.MCmd = trace == TR_VEC ? MCMD_VECTOR : MCMD_ENGRAVE;
  resume.TraceId = trace;
  SetWorkStatusFromPos(trace, frame, end, &resume);
  RestoreWorkSpeed();
  return resume;
}

// The command is worked out first, so the work lock is free again when StartWork is called.
void ContinueEngrGo() { StartWork(ContinueMCmd()); }

void CancelContinueEngr() {
  // A raster continue sets this flag before the dialog; left on, it would outlast the cancelled
  // job.
  gWorkExec.IsRestoreWorkSpeed = false;
  gWorkThread.Command.IsResume_Continue = false;
  if (gMainFrame && gMainFrame->IsFramePanelOpen()) StopFramePanelContour();
}

bool ResumeMill(const std::string& speedText, bool startSpindle) {
  int32_t speed = 0;
  // Nothing is stored until the text has been read, so a refused speed leaves both options as they
  // were.
  if (!ReadMillZDown(speedText, speed)) {
    ErrorWinId(kMsgWrongValue, STR_CAPTION_ERROR);
    return false;
  }
  XOptions.MillVZDown = speed;
  XOptions.IsMillStartSpindleBeforeContinue = startSpindle ? 1 : 0;
  const std::shared_ptr<TWorkState> ws = gWorkExec.WorkStateBuf;
  // Without a record there is no point to move to; the options are still kept and the call counts
  // as done.
  if (!ws) return true;
  uint32_t flags = POS | OUTZSW | ZSLOW;
  if (startSpindle) {
    // Milling goes on from the saved line with the spindle state the toolpath has there.
    SaveStateToVectorCtl(*ws);
    flags |= STARTSPND;
  }
  // The saved position includes the zero point while the move is relative to it: a saved X of
  // 12000 with a zero X of 2000 moves to 10000.
  const TWpz zero = WorkFrame().GetWZero();
  MoveMachinePos(ws->StartPos[0] - zero.X, ws->StartPos[1] - zero.Y, ws->StartPos[2] - zero.Z,
                 flags, NEXTACTION_MILLSTARTPOINT, MINF_RDPOS, nullptr);
  return true;
}

void CancelResumeMill() {
  TWorkThread& w = gWorkThread;
  // Only a record marked as a chosen milling start is dropped; another loaded record stays
  // available for a later continue.
  if (gWorkExec.WorkStateBuf && gWorkExec.WorkStateBuf->IsMillStartSel == 1)
    DestroyWorkState(true);
  w.Command.IsResume_Continue = false;
  {
    // Index and vector control are reset under one lock, so that whoever takes it next does not
    // find half of the old resume point.
    std::lock_guard lock(w.WorkLock);
    w.Loop.VecStartIndex = 0;
    w.VecCtl = TVectorCtl{};
  }
  WorkFrame().RedrawWorkView();
  // The pane showed the job's place; it goes back to the current line.
  if (gMainFrame) gMainFrame->Redraw3DView(false);
}

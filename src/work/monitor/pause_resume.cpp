#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/work_monitor.h"
#include "work/monitor/work_state_save.h"
#include "work/resume/close_after_work.h"
#include "work/wstate/work_state_load.h"

namespace {

bool IsResumeDialogOpen() { return gMainFrame && gMainFrame->IsResumeDialogOpen(); }

// Vector work: milling, or a vector layer as the current layer.
bool IsVectorWork() {
  if (IsMillMode()) return true;
  const TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  return layer && layer->IsVector();
}

}  // namespace

void ShowPauseDlg(bool paused, bool final) {
  TWorkThread& w = gWorkThread;
  if (!paused) {
    std::lock_guard lock(w.WorkLock);
    if (WorkFrame().IsPauseDlgOpen()) WorkFrame().ClosePauseDlg();
    return;
  }
  if (w.Handshake.IsRsErrDlgShown || WorkFrame().IsPauseDlgOpen() || IsResumeDialogOpen() || final)
    return;
  // A pause asked for by the end of the session or a closing window saves the job and closes;
  // while Save & Exit runs no dialog opens.
  if (gWorkExec.IsSaveExitReq || IsClosingAfterWork()) {
    CloseAfterWork();
    return;
  }
  // The pause is read again whole, under one lock with its reasons: the work thread may have
  // taken a resume since the caller looked, and a pause that is over (or whose resume has been
  // asked) gets no dialog, whatever reasons are left in the block by then.
  int32_t reasons = 0;
  {
    std::lock_guard lock(w.WorkLock);
    const TPauseBlock& p = w.PauseBlock;
    if ((p.RasterPause == 0 && p.VecPause == 0) || p.MxResumeFlag != 0) return;
    reasons = p.StateEventMask;
  }
  if (reasons & PAUSE_RESUME_AT_ONCE) {
    if (!w.Handshake.IsRsErrPending) RequestResume();
  } else {
    std::lock_guard lock(w.WorkLock);
    WorkFrame().ShowPauseDlg(reasons);
  }
  if ((IsWorkStateSaveJob() && GetTaskTraceId() != TR_SGRID) || IsReliefScanJob())
    SaveRunningWorkState();
}

void RequestResume() {
  TWorkThread& w = gWorkThread;
  const bool vector = IsVectorWork() && GetTaskTraceId() != TR_SGRID;
  if (vector) {
    int32_t line = -1;
    {
      std::lock_guard lock(w.WorkLock);
      line = w.VecCtl.ResumeFrame;
    }
    TToolpathGState gs;
    if (line >= 0 && ToolpathServices().GetToolpathGState(line, gs)) {
      std::lock_guard lock(w.WorkLock);
      w.VecCtl.GState = gs;
    }
  }
  // The work loop reports the pause of every MCMD_VECTOR command (contours in the engraving
  // mode too) as a vector pause, and any other as a raster pause.
  std::lock_guard lock(w.WorkLock);
  TPauseBlock& p = w.PauseBlock;
  const bool vecCmd = w.Command.MCmd == MCMD_VECTOR;
  if (vecCmd ? p.VecPause != 0 : p.RasterPause != 0) p.MxResumeFlag = 1;
}

void ClearResumeFlags() {
  TWorkCommand& c = gWorkThread.Command;
  if (!c.IsResume_SaveExit && !c.IsResume_Continue) return;
  c.IsResume_SaveExit = false;
  c.IsResume_Continue = false;
  gWorkExec.IsRestoreWorkSpeed = false;
  // The resumed job has made progress of its own: the state it resumed from is spent.
  DestroyWorkState(1);
  if (IsLogOn()) gWorkThread.LogUi("Clear IsResume_SaveExit, IsResume_Continue;\n");
}

/*
 * Runs one idle step of the work monitor: it finishes a completed job or polls a busy one, and
 * only when nothing was busy closes a leftover pause dialog and makes a pending machine reference
 * check.
 */
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/seams/mill_view_services.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/frame/work_frame.h"
#include "work/monitor/work_monitor.h"
#include "work/moves/machine_coords.h"

void OnIdleWorkStep() {
  TWorkExec& e = gWorkExec;
  if (e.IsCloseRequested) return;
  TWorkThread& w = gWorkThread;
  bool busy = false;
  {
    std::lock_guard lock(w.WorkLock);
    // Sampled before ProcessFinishWork, so a step that finishes a job still flagged as running
    // returns early below.
    busy = w.Flags.WorkRunning || w.Flags.StartPending ||
           (gMainFrame && gMainFrame->IsResumeDialogOpen());
  }
  if (w.Flags.IsFinished) {
    ProcessFinishWork();
    // The milling pane showed the running work: it shows the current line again.
    if (IsMillMode()) MillViewServices().Redraw3DView();
  } else if (busy)
    PollWorkStatus(false);
  if (busy) return;
  if (WorkFrame().IsPauseDlgOpen()) {
    std::lock_guard lock(w.WorkLock);
    WorkFrame().ClosePauseDlg();
  }
  if (e.IsCheckMRefPending) {
    // Cleared before the call, so an idle step entered during the check would not start it again.
    e.IsCheckMRefPending = false;
    CheckMachineRef(0, false);
  }
}

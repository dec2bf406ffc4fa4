#include "shell/save_exit_command.h"

#include <mutex>

#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/pause_command.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"

namespace {

// A pause is asked for or under way, the job scans the surface, or a link error waits.
bool IsSaveExitBlocked() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  const TPauseBlock& p = w.PauseBlock;
  return w.Command.TaskTraceId == TR_SGRID || p.IsPauseReq || p.RasterPause || p.VecPause ||
         w.Handshake.IsRsErrPending;
}

}  // namespace

void OnWorkSaveExit(bool curLayerVector) {
  if (!IsWorkExecuting() || IsSaveExitBlocked()) return;
  gWorkExec.IsSaveExitReq = true;
  OnProcessPause(curLayerVector);
}

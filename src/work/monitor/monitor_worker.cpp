/*
 * Answers the monitor's questions about the running command and its pauses. Each answer takes
 * WorkLock for itself, so two calls in a row may see different states.
 */
#include "work/monitor/monitor_worker.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

bool IsWorkStateSaveJob() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Command.MCmd == MCMD_VECTOR && w.Command.TaskTraceId != TR_CONT;
}

bool IsReliefScanJob() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Command.MCmd == MCMD_SURF;
}

bool IsVecEngraveJob() { return IsEngraveMode() && IsWorkStateSaveJob(); }

int32_t GetTaskTraceId() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Command.TaskTraceId;
}

// The raster and scan ticks pass this to ShowPauseDlg, which reads both pause flags again under
// one lock before it opens a dialog.
bool IsMxPaused() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.PauseBlock.RasterPause != 0;
}

bool IsMxVecPaused() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.PauseBlock.VecPause != 0;
}

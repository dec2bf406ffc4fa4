/*
 * Raises pause flags in the block shared with the work thread, then logs what they became. Nothing
 * here clears a flag, so a repeated call leaves a waiting request as it is.
 */
#include "shell/pause_command.h"

#include <cstdio>
#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

void OnProcessPause(bool curLayerVector) {
  TWorkThread& w = gWorkThread;
  int pauseReq = 0;
  int mxPause = 0;
  {
    std::lock_guard lock(w.WorkLock);
    TPauseBlock& p = w.PauseBlock;
    const bool vectorWork =
        (XOptions.Mode == MD_MILL || (XOptions.Mode == MD_ENGRAVE && curLayerVector)) &&
        w.Command.TaskTraceId != TR_SGRID;
    if (vectorWork) {
      if (!p.VecPause) p.IsPauseReq = 1;
    } else {
      p.MxPauseFlag = 1;
      if (!p.RasterPause) p.IsPauseReq = 1;
    }
    // Copied under the lock, so that the log line can be written after its release without reading
    // the shared block again.
    pauseReq = p.IsPauseReq;
    mxPause = p.MxPauseFlag;
  }
  if (!XOptions.IsLogFile) return;
  char text[96];
  std::snprintf(text, sizeof text, "OnProcessPause(): IsPauseReq=%d, MxPauseFlag=%d\n", pauseReq,
                mxPause);
  w.LogUi(text);
}

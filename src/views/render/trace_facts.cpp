#include "views/render/trace_facts.h"

#include <climits>
#include <mutex>

#include "common/frame/main_frame.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"


TTraceFacts ReadTraceFacts() {
  TTraceFacts f;
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) f.HasFrames[kind] = gFrameSet.HasFrames(kind);
  f.WorkShown = IsWorkRunning(true);
  if (f.WorkShown) {
    std::lock_guard lock(gWorkThread.WorkLock);
    f.MCmd = gWorkThread.Command.MCmd.load();
    f.WorkTraceId = gWorkThread.Command.WorkTraceId;
  }
  const int shown = gWorkExec.WorkPosShown.Frame;
  f.WorkFrame = shown == INT_MIN ? -1 : shown;
  if (gMainFrame && gMainFrame->IsFramePanelOpen()) {
    f.PanelOpen = true;
    f.PanelKind = gMainFrame->GetFramePanelMode();
    f.PanelFrame = gMainFrame->GetFramePanelFrame();
  }
  return f;
}

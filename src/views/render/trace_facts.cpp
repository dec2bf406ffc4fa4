#include "views/render/trace_facts.h"

#include <climits>
#include <mutex>

#include "common/frame/main_frame.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/move_flags.h"

TTraceFacts ReadTraceFacts() {
  TTraceFacts f;
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) f.HasFrames[kind] = gFrameSet.HasFrames(kind);
  f.WorkShown = IsWorkRunning(true);
  if (f.WorkShown) {
    std::lock_guard lock(gWorkThread.WorkLock);
    f.MCmd = gWorkThread.Command.MCmd.load();
    f.WorkTraceId = gWorkThread.Command.WorkTraceId;
  }
  if (gMainFrame && gMainFrame->IsFramePanelOpen()) {
    f.PanelOpen = true;
    f.PanelKind = gMainFrame->GetFramePanelMode();
    f.PanelFrame = gMainFrame->GetFramePanelFrame();
  }
  return f;
}

TWorkMarkerFacts ReadWorkMarkerFacts(const TTraceFacts& facts, bool layoutView) {
  TWorkMarkerFacts m;
  m.LayoutView = layoutView;
  const TWorkPosShown& shown = gWorkExec.WorkPosShown;
  m.Rec = {shown.X, shown.Y, static_cast<uint32_t>(shown.StateFlags),
           shown.Frame == INT_MIN ? -1 : shown.Frame};
  m.MoveRef = (gWorkExec.MovePos.Flags & REF) != 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    m.VecBack = gWorkThread.VecCtl.IsVecBack;
  }
  const int kind = facts.WorkTraceId;
  if (facts.MCmd == MCMD_VECTOR && m.Rec.Frame > 0 && kind >= 0 && kind < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    m.HasFramePoints = gFrameSet.Lists[kind].GetFramePoints(m.Rec.Frame, m.Start, m.End) != 0;
  }
  return m;
}

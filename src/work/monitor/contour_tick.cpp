#include <climits>
#include <mutex>
#include <utility>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/toolpath_segment.h"
#include "work/monitor/work_monitor.h"
#include "work/monitor/work_view_marks.h"

namespace {

// The contour frame's segment in the plane (a contour move keeps its height): from the frame's
// start point by its deltas.
bool ContourSegment(int32_t frame, TToolSegment& seg) {
  TVecCmdMkm f{};
  {
    std::lock_guard lock(gFrameSet.Lock);
    if (!gFrameSet.Lists[TR_CONT].GetFrameMkm(frame, f)) return false;
  }
  seg.P0[0] = f.x / MKM_PER_MM;
  seg.P0[1] = f.y / MKM_PER_MM;
  seg.P1[0] = seg.P0[0] + StepsToMm(f.dx, AXIS_X);
  seg.P1[1] = seg.P0[1] + StepsToMm(f.dy, AXIS_Y);
  return true;
}

// Full speed: the override the fast contour move runs at.
constexpr int32_t kContourFastOvr = 100;

// The contour button of the move's state: pause while the controller holds the move (and it
// is not ending), else the direction it runs in.
void ShowContourState(bool final) {
  const bool back = [] {
    std::lock_guard lock(gWorkThread.WorkLock);
    return gWorkThread.VecCtl.IsVecBack;
  }();
  if (IsMxVecPaused() && !final)
    LightContourButton(CONT_LIT_PAUSE);
  else
    LightContourButton(back ? CONT_LIT_BACK : CONT_LIT_FORWARD);
}

// An override the controller reported (its knob) becomes the contour move's speed: fast at
// full speed, else slow.
void TakeContourOverride() {
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    const int32_t ovr = std::exchange(w.Loop.ReportedOvr, 0);
    if (ovr == 0) return;
    w.Task.IsContourFullOvr = ovr >= kContourFastOvr;
  }
  WorkFrame().UpdateToolDlgs(PANEL_FRAMES, 0);
}

}  // namespace

void OnWorkTickCont(bool final, const TWorkStatus& st) {
  const TWorkPosShown& old = gWorkExec.WorkPosShown;
  const int32_t pos[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
  ShowWorkPos(st.Dsp.Index, pos, true);
  const bool changed = st.Dsp.Index != old.Frame || st.Dsp.X != old.X || st.Dsp.Y != old.Y;
  if (!final) FramePanelShowFrame(st.Dsp.Index);
  if (!final && changed && !IsMillMode()) {
    InvalidateFrame(TR_CONT, old.Frame);
    InvalidateFrame(TR_CONT, st.Dsp.Index);
    if (IsShownPos(old)) InvalidateToolMarker(old.X, old.Y);
    InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
  }
  WorkFrame().UpdateStatusPanes(st.HubState);
  ShowContourState(final);
  TToolSegment seg;
  if ((st.HubState == HS_WORK || st.HubState == HS_WAIT) && st.Dsp.Index >= 0 &&
      ContourSegment(st.Dsp.Index, seg)) {
    double pt[3];
    DisplayPointMm(st, pt);
    pt[2] = 0;
    bool back = false;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      back = gWorkThread.VecCtl.IsVecBack;
    }
    CheckToolOnToolpath(pt, seg.P0, seg.P1, st, back);
  }
  TakeContourOverride();
}

void UpdateMovePos(bool final, const TWorkStatus& st) {
  if (final || !IsStone()) return;
  {
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    if (w.Command.MCmd == MCMD_MOVEPOS && (w.MoveRec.Flags & MOVE_REF)) return;
  }
  const TWorkPosShown& old = gWorkExec.WorkPosShown;
  if (st.Dsp.Index == old.Frame && st.Dsp.X == old.X && st.Dsp.Y == old.Y) return;
  if (IsShownPos(old)) {
    InvalidateToolMarker(old.X, old.Y);
    InvalidateRows(old.Y, st.Dsp.Y);
  }
  InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
}

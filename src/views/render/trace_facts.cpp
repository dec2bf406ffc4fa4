/*
 * Takes snapshots of the running work, the Frames panel and the open dialogs as plain structs for
 * the trace overlay. ReadTraceFacts comes first, because ReadWorkMarkerFacts needs its command and
 * trace when no dialog supplies them; ReadPanelMarkerFacts stands alone. Command data is copied
 * under the work thread's lock and frame points under the frame set's lock, and the two are not
 * nested here.
 */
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
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_state.h"
#include "work/monitor/work_view_marks.h"
#include "work/moves/move_flags.h"
#include "work/moves/work_status_pos.h"

TTraceFacts ReadTraceFacts() {
  TTraceFacts f;
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) f.HasFrames[kind] = gFrameSet.HasFrames(kind);
  f.WorkShown = IsWorkRunning(true);
  if (f.WorkShown) {
    // One lock covers both reads, so the command and the trace id belong together.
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

namespace {

// The record of an open continue-engraving dialog: the command, trace, frame and position
// where the task goes on. That of an open resume dialog: the saved command, trace and frame,
// the marker at that frame's start as a display position.
void ReadDialogRecord(TWorkMarkerFacts& m) {
  if (const TResumeWorkPos* go = WorkFrame().ContinueEngrDlgPos()) {
    m.Dialog = true;
    m.DialogCmd = go->MCmd;
    m.DialogTraceId = go->TraceId;
    m.Rec = {go->Dsp.X, go->Dsp.Y, go->Dsp.Flags, go->Dsp.Index};
    return;
  }
  // Leaving here keeps Dialog false and the caller's record of the running work untouched.
  if (!gMainFrame || !gMainFrame->IsResumeDialogOpen() || !gWorkExec.WorkStateBuf) return;
  m.Dialog = true;
  m.DialogCmd = gWorkExec.WorkStateBuf->MCmd;
  m.DialogTraceId = gWorkExec.WorkStateBuf->TaskTraceId;
  const int32_t frame = gWorkExec.WorkStateBuf->StartFrame;
  // INT_MAX stands for a position not known. It stays when the trace id is out of range or the
  // frame has no points.
  m.Rec = {INT_MAX, INT_MAX, 0, frame};
  if (m.DialogTraceId < 0 || m.DialogTraceId >= TRACE_KIND_COUNT) return;
  int32_t start[2] = {}, end[2] = {};
  bool found = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    found = gFrameSet.Lists[m.DialogTraceId].GetFramePoints(frame, start, end) != 0;
  }
  if (!found) return;
  const TStepPt at = TracePointToDisplay(start[0], start[1]);
  m.Rec.X = at.x;
  m.Rec.Y = at.y;
}

}  // namespace

TWorkMarkerFacts ReadWorkMarkerFacts(const TTraceFacts& facts, bool layoutView) {
  TWorkMarkerFacts m;
  m.LayoutView = layoutView;
  const TWorkPosShown& shown = gWorkExec.WorkPosShown;
  // Filled from the running work first; ReadDialogRecord then replaces it if a dialog is open. A
  // frame of INT_MIN becomes -1, which fails the frame test further down.
  m.Rec = {shown.X, shown.Y, static_cast<uint32_t>(shown.StateFlags),
           shown.Frame == INT_MIN ? -1 : shown.Frame};
  ReadDialogRecord(m);
  m.MoveRef = (gWorkExec.MovePos.Flags & REF) != 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    m.VecBack = gWorkThread.VecCtl.IsVecBack;
  }
  // Trace and command must come from the same source as m.Rec, or the frame number would be looked
  // up in the wrong list.
  const int kind = m.Dialog ? m.DialogTraceId : facts.WorkTraceId;
  const int cmd = m.Dialog ? m.DialogCmd : facts.MCmd;
  // Frame 0 gets no points, and the kind is checked before it indexes the lists.
  if (cmd == MCMD_VECTOR && m.Rec.Frame > 0 && kind >= 0 && kind < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    m.HasFramePoints = gFrameSet.Lists[kind].GetFramePoints(m.Rec.Frame, m.Start, m.End) != 0;
  }
  return m;
}

TPanelMarkerFacts ReadPanelMarkerFacts() {
  TPanelMarkerFacts m;
  const TFramePanelState* s = OpenFramePanel();
  if (!s) return m;
  m.Kind = s->TraceKind;
  const TStepPt at = TracePointToDisplay(s->MarkerX, s->MarkerY);
  m.X = at.x;
  m.Y = at.y;
  m.Dir = static_cast<uint32_t>(s->MarkerDir);
  // A kind outside the lists leaves HasPoints false, while the marker's position and direction are
  // still returned.
  if (m.Kind >= 0 && m.Kind < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    m.HasPoints = gFrameSet.Lists[m.Kind].GetFramePoints(s->CurFrame, m.Start, m.End) != 0;
  }
  return m;
}

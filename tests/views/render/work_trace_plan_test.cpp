/*
 * Checks the decision of what to draw for the current work, kept apart from the drawing itself.
 * PlanWorkTrace combines the trace facts with the marker facts into one plan: the frames to show,
 * the rest of the vector layer, and the marker with its flags and direction. PlanPanelMarker does
 * the same for the frames panel's marker alone. Plans are compared whole, so a field that a case
 * does not set must keep its default.
 */
#include "views/render/work_trace_plan.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "link/wire/mx_codes.h"
#include "trace/trace_kinds.h"
#include "views/render/tool_marker.h"

namespace {

// Work counts as shown by default; the idle cases switch WorkShown off themselves.
TTraceFacts PlanFacts(int cmd, int kind, std::initializer_list<int> withFrames) {
  TTraceFacts f;
  f.WorkShown = true;
  f.MCmd = cmd;
  f.WorkTraceId = kind;
  for (int k : withFrames) f.HasFrames[k] = true;
  return f;
}

// Leaves HasFramePoints unset, so a plan made from these facts has no direction unless a case adds
// the end points.
TWorkMarkerFacts PlanAt(int32_t frame, uint32_t flags = 0) {
  TWorkMarkerFacts m;
  m.Rec = {100, 200, flags, frame};
  return m;
}

// The plan with the marker at the record and the marker's flags.
TWorkTracePlan Marked(TWorkTracePlan p, const TWorkMarkerFacts& m, uint32_t flags) {
  // A plan with a marker is also a handled one, so both are set together.
  p.Handled = true;
  p.Marker = true;
  p.MarkerAt = m.Rec;
  p.MarkerFlags = flags;
  return p;
}

TEST(WorkTracePlan, ByCommandKind) {
  struct TCase {
    const char* what;
    TTraceFacts f;
    TWorkMarkerFacts m;
    TWorkTracePlan want;
  };
  std::vector<TCase> cases;

  // The untouched plan has Handled false. That sets it apart from layerMove below, where the
  // command is handled but nothing is drawn.
  TWorkTracePlan none;
  cases.push_back({"neither work nor a dialog", PlanFacts(MCMD_ENGRAVE, TR_BMP, {TR_BMP}), PlanAt(3), none});
  cases.back().f.WorkShown = false;

  TWorkTracePlan raster;
  // The contour has frames too, yet ListKind stays unset: running engraving does not list it,
  // while the continue dialog below does.
  raster.Trace.RasterFrame = 12;
  cases.push_back({"engraving: the raster frames and the marker with the record's flags",
                   PlanFacts(MCMD_ENGRAVE, TR_BMP, {TR_BMP, TR_CONT}), PlanAt(12, 2), Marked(raster, PlanAt(12, 2), 2)});

  TWorkTracePlan early;
  cases.push_back({"engraving before any frame: the marker only",
                   PlanFacts(MCMD_ENGRAVE, TR_BMP, {TR_BMP}), PlanAt(-1), Marked(early, PlanAt(-1), 0)});

  TWorkTracePlan noPos;
  noPos.Handled = true;
  TWorkMarkerFacts unknown = PlanAt(-1);
  // INT_MAX in X stands for a position not yet known. A frame of -1 alone, as in the case before,
  // still gets its marker.
  unknown.Rec.X = INT_MAX;
  cases.push_back({"no position reported yet: no marker", PlanFacts(MCMD_ENGRAVE, TR_BMP, {TR_BMP}),
                   unknown, noPos});

  // The command is again MCMD_ENGRAVE; the trace kind alone turns the raster frames into a
  // highlight.
  TWorkTracePlan grid;
  grid.Trace.HighlightKind = TR_SGRID;
  grid.Trace.HighlightFrame = 4;
  cases.push_back({"a scan-grid run highlights its frame", PlanFacts(MCMD_ENGRAVE, TR_SGRID, {TR_SGRID}),
                   PlanAt(4), Marked(grid, PlanAt(4), 0)});

  TWorkTracePlan dialog;
  dialog.Trace.RasterFrame = 7;
  dialog.Trace.ListKind = TR_CONT;
  // Command 0 and TR_NULL give the plan nothing to go on, so whatever is drawn must come from the
  // dialog's own command and trace.
  TTraceFacts idle = PlanFacts(0, TR_NULL, {TR_BMP, TR_CONT});
  idle.WorkShown = false;
  TWorkMarkerFacts dlg = PlanAt(7);
  dlg.Dialog = true;
  dlg.DialogCmd = MCMD_ENGRAVE;
  cases.push_back({"the continue dialog: raster frames, the contour list and the marker", idle, dlg,
                   Marked(dialog, dlg, 0)});

  TWorkTracePlan dialogVec;
  // The dialog's trace is the contour, so its list is shown and VecRemainder stays off, unlike
  // work on TR_VEC below.
  dialogVec.Trace.ListKind = TR_CONT;
  dialogVec.Trace.HighlightKind = TR_CONT;
  dialogVec.Trace.HighlightFrame = 7;
  TWorkMarkerFacts dlgVec = dlg;
  dlgVec.DialogCmd = MCMD_VECTOR;
  dlgVec.DialogTraceId = TR_CONT;
  cases.push_back({"a resume dialog of contour work: its trace, not the last command's", idle, dlgVec,
                   Marked(dialogVec, dlgVec, MARKER_ARROW)});
  cases.back().f.HasFrames[TR_CONT] = true;

  TWorkTracePlan vec;
  vec.VecRemainder = true;
  vec.VecFrame = 9;
  vec.Trace.HighlightKind = TR_VEC;
  vec.Trace.HighlightFrame = 9;
  // End minus start: 40 - 10 = 30 and 10 - 50 = -40.
  vec.Dx = 30;
  vec.Dy = -40;
  TWorkMarkerFacts seg = PlanAt(9);
  seg.HasFramePoints = true;
  seg.Start[0] = 10;
  seg.Start[1] = 50;
  seg.End[0] = 40;
  seg.End[1] = 10;
  cases.push_back({"vector work: the rest of the layer, its frame and an arrow along it",
                   PlanFacts(MCMD_VECTOR, TR_VEC, {TR_VEC}), seg, Marked(vec, seg, MARKER_ARROW)});
  TWorkTracePlan back = vec;
  back.Dx = -30;
  back.Dy = 40;
  // The case above holds its own copy of seg, so this change reaches only the next one. The points
  // stay as they are; the flag alone reverses both signs.
  seg.VecBack = true;
  cases.push_back({"a contour run backwards turns the arrow", PlanFacts(MCMD_VECTOR, TR_VEC, {TR_VEC}),
                   seg, Marked(back, seg, MARKER_ARROW)});

  // Frame 0 gets no highlight, whereas frame 7 did in the dialog case. The flag is still
  // MARKER_ARROW; it is the zero direction that makes a diamond.
  TWorkTracePlan cont;
  cont.Trace.ListKind = TR_CONT;
  cases.push_back({"vector work on the contour at frame 0: the list, no highlight, a diamond",
                   PlanFacts(MCMD_VECTOR, TR_CONT, {TR_CONT}), PlanAt(0), Marked(cont, PlanAt(0), MARKER_ARROW)});

  TWorkTracePlan moved;
  moved.Handled = true;
  moved.ContourMoved = true;
  cases.push_back({"a contour move: the contour displaced, no marker",
                   PlanFacts(MCMD_MOVEPOS, TR_CONT, {TR_CONT}), PlanAt(1), moved});

  // Shared by the later cases that expect a handled command with nothing drawn.
  TWorkTracePlan layerMove;
  layerMove.Handled = true;
  cases.push_back({"a move outside the layout view draws nothing",
                   PlanFacts(MCMD_MOVEPOS, TR_MOVE, {TR_MOVE}), PlanAt(1), layerMove});
  // The record's flag 8 must reach the marker unchanged, since no arrow is asked for here.
  TWorkMarkerFacts inLayout = PlanAt(1, 8);
  inLayout.LayoutView = true;
  TWorkTracePlan layoutMove;
  layoutMove.Trace.ListKind = TR_MOVE;
  cases.push_back({"a move in the layout view: the move list and the marker",
                   PlanFacts(MCMD_MOVEPOS, TR_MOVE, {TR_MOVE}), inLayout, Marked(layoutMove, inLayout, 8)});
  // Still in the layout view, so only MoveRef can suppress the list and the marker.
  inLayout.MoveRef = true;
  cases.push_back({"a reference move draws nothing", PlanFacts(MCMD_MOVEPOS, TR_MOVE, {TR_MOVE}),
                   inLayout, layerMove});

  cases.push_back({"a touch outside the layout view: nothing", PlanFacts(MCMD_TOUCH, TR_NULL, {}), PlanAt(0),
                   layerMove});
  TWorkMarkerFacts touch = PlanAt(0);
  touch.LayoutView = true;
  cases.push_back({"a touch in the layout view: the marker", PlanFacts(MCMD_TOUCH, TR_NULL, {}), touch,
                   Marked(TWorkTracePlan{}, touch, 0)});
  // LayoutView is off here, so unlike a touch, a probe gets its marker outside the layout view as
  // well.
  cases.push_back({"a surface probe: the marker", PlanFacts(MCMD_SURF, TR_NULL, {}), PlanAt(0),
                   Marked(TWorkTracePlan{}, PlanAt(0), 0)});
  cases.push_back({"other commands: handled, nothing drawn", PlanFacts(MCMD_INFO, TR_NULL, {}), PlanAt(0),
                   layerMove});

  for (const TCase& c : cases) EXPECT_EQ(PlanWorkTrace(c.f, c.m), c.want) << c.what;
}

}  // namespace

namespace {

TEST(WorkTracePlan, TheFramesPanelsMarker) {
  TPanelMarkerFacts closed;
  EXPECT_FALSE(PlanPanelMarker(closed).Marker) << "no panel";

  TPanelMarkerFacts raster;
  raster.Kind = TR_BMP;
  raster.X = 30;
  raster.Y = 40;
  raster.Dir = 2;
  const TWorkTracePlan r = PlanPanelMarker(raster);
  EXPECT_TRUE(r.Marker);
  EXPECT_EQ(r.MarkerAt.X, 30);
  EXPECT_EQ(r.MarkerAt.Y, 40);
  EXPECT_EQ(r.MarkerFlags, 2u) << "the panel's direction";

  // The copy keeps Dir 2, but the flags must equal MARKER_ARROW alone: on a contour the direction
  // comes from the frame's points.
  TPanelMarkerFacts contour = raster;
  contour.Kind = TR_CONT;
  contour.HasPoints = true;
  contour.Start[0] = 10;
  contour.End[0] = 10;
  contour.Start[1] = 5;
  contour.End[1] = 25;
  const TWorkTracePlan c = PlanPanelMarker(contour);
  EXPECT_EQ(c.MarkerFlags, MARKER_ARROW) << "an arrow along the frame";
  // A vertical frame: 10 - 10 = 0 and 25 - 5 = 20. One zero component still leaves an arrow.
  EXPECT_EQ(c.Dx, 0);
  EXPECT_EQ(c.Dy, 20);
  // Start and End keep their values, so HasPoints alone decides whether they count.
  contour.HasPoints = false;
  EXPECT_EQ(PlanPanelMarker(contour).Dx, 0) << "without points: a diamond";
  EXPECT_EQ(PlanPanelMarker(contour).Dy, 0);
}

}  // namespace

/*
 * Turns the facts gathered for one paint into a plan of what to draw for running work, an open
 * dialog or the Frames panel. PlanWorkTrace picks the command, the dialog's before the running
 * one, and hands the plan to one helper per command kind, which fills in only what applies.
 * PutMarker is the single place where a marker is switched on.
 */
#include "views/render/work_trace_plan.h"

#include <climits>

#include "link/wire/mx_codes.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "views/render/tool_marker.h"

namespace {

void PutMarker(TWorkTracePlan& p, const TWorkRecord& rec, uint32_t flags) {
  // No position was reported yet.
  if (rec.X == INT_MAX) return;
  p.Marker = true;
  p.MarkerAt = rec;
  p.MarkerFlags = flags;
}

void PlanEngrave(const TTraceFacts& f, const TWorkMarkerFacts& m, TWorkTracePlan& p) {
  const TWorkRecord& rec = m.Rec;
  // A dialog may show raster and contour frames together; running work shows one trace, chosen by
  // its trace id.
  if (m.Dialog) {
    if (f.HasFrames[TR_BMP]) p.Trace.RasterFrame = rec.Frame;
    if (f.HasFrames[TR_CONT]) p.Trace.ListKind = TR_CONT;
  } else if (f.WorkTraceId == TR_SGRID) {
    if (f.HasFrames[TR_SGRID] && rec.Frame >= 0) {
      p.Trace.HighlightKind = TR_SGRID;
      p.Trace.HighlightFrame = rec.Frame;
    }
  } else if (rec.Frame >= 0) {
    p.Trace.RasterFrame = rec.Frame;
  }
  PutMarker(p, rec, rec.Flags);
}

void PlanVector(const TTraceFacts& f, const TWorkMarkerFacts& m, TWorkTracePlan& p) {
  const TWorkRecord& rec = m.Rec;
  const int kind = m.Dialog ? m.DialogTraceId : f.WorkTraceId;
  if (rec.Frame > 0 && m.HasFramePoints) {
    // Running the contour backwards turns the arrow round: start (0, 0) and end (30, 10) give
    // (-30, -10).
    const double sign = m.VecBack ? -1 : 1;
    p.Dx = sign * (m.End[0] - m.Start[0]);
    p.Dy = sign * (m.End[1] - m.Start[1]);
  }
  if (kind == TR_VEC) {
    if (rec.Frame >= 0) {
      p.VecRemainder = true;
      p.VecFrame = rec.Frame;
    }
  } else if (kind >= 0 && kind < TRACE_KIND_COUNT && f.HasFrames[kind]) {
    p.Trace.ListKind = kind;
  }
  // Frame 0 is not highlighted, though the vector remainder above accepts it. The range test on
  // kind must come before HasFrames is indexed.
  if (rec.Frame > 0 && kind >= 0 && kind < TRACE_KIND_COUNT && f.HasFrames[kind]) {
    p.Trace.HighlightKind = kind;
    p.Trace.HighlightFrame = rec.Frame;
  }
  PutMarker(p, rec, MARKER_ARROW);
}

void PlanMove(const TTraceFacts& f, const TWorkMarkerFacts& m, TWorkTracePlan& p) {
  // A contour move shows the displaced contour alone, without a marker.
  if ((m.Dialog ? m.DialogTraceId : f.WorkTraceId) == TR_CONT) {
    p.ContourMoved = f.HasFrames[TR_CONT];
    return;
  }
  if (!m.LayoutView || m.MoveRef) return;
  if (f.HasFrames[TR_MOVE]) p.Trace.ListKind = TR_MOVE;
  PutMarker(p, m.Rec, m.Rec.Flags);
}

}  // namespace

TWorkTracePlan PlanWorkTrace(const TTraceFacts& f, const TWorkMarkerFacts& m) {
  TWorkTracePlan p;
  if (!f.WorkShown && !m.Dialog) return p;
  p.Handled = true;
  int cmd = m.Dialog ? m.DialogCmd : f.MCmd;
  // In the layout view a touch is planned like MCMD_SURF, marker only; elsewhere the plan stays
  // handled but empty.
  if (cmd == MCMD_TOUCH) {
    if (!m.LayoutView) return p;
    cmd = MCMD_SURF;
  }
  switch (cmd) {
    case MCMD_SURF: PutMarker(p, m.Rec, m.Rec.Flags); break;
    case MCMD_ENGRAVE: PlanEngrave(f, m, p); break;
    case MCMD_VECTOR: PlanVector(f, m, p); break;
    case MCMD_MOVEPOS: PlanMove(f, m, p); break;
    default: break;
  }
  return p;
}

TWorkTracePlan PlanPanelMarker(const TPanelMarkerFacts& m) {
  TWorkTracePlan p;
  if (m.Kind < 0) return p;
  p.Handled = true;
  const TWorkRecord at{m.X, m.Y, m.Dir, -1};
  if (m.Kind == TR_VEC || m.Kind == TR_CONT) {
    if (m.HasPoints) {
      p.Dx = m.End[0] - m.Start[0];
      p.Dy = m.End[1] - m.Start[1];
    }
    PutMarker(p, at, MARKER_ARROW);
  } else {
    PutMarker(p, at, m.Dir);
  }
  return p;
}

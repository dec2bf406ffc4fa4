/*
 * Draws the trace with QPainter from rectangles, strokes and outlines that the geometry and
 * overlay helpers work out. PaintTraceDisplay runs a whole paint from the bottom up: the raster
 * overlay, then a frame list, then the highlighted frame, which therefore lies on top. DrawFrame
 * serves both the list and the highlight, and sends line frames and move frames to different
 * helpers. The frames come from the shared gFrameSet.
 */
#include "views/ui/trace_paint.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <mutex>
#include <vector>

#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would drop; the fills
// depend on it.
QColor TraceColour(uint32_t argb) { return QColor::fromRgba(argb); }

// The right and bottom edges of a TRect lie outside it: left 10 and right 14 give a width of 4, so
// QRect::right() is 13.
QRect TraceQRect(const TRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Qt's default square cap would lengthen each stroke by half the pen width at both ends.
QPen TracePen(uint32_t argb, int width, bool dotted) {
  QPen pen(TraceColour(argb), width, dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void DrawLineFrame(QPainter& p, const TFrameList& list, int i, const TTraceView& v) {
  TFrameRect full, trimmed;
  if (!GetFrameRect(list, i, v, false, full)) return;
  GetFrameRect(list, i, v, true, trimmed);
  QRect whole = TraceQRect(full.Rect);
  // A line that shrinks to nothing at a small zoom still gets one pixel each way, so it stays
  // visible.
  whole.setWidth(std::max(1, whole.width()));
  whole.setHeight(std::max(1, whole.height()));
  const QRect part = TraceQRect(trimmed.Rect);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  // When split, the trimmed part is filled and framed solid inside the dotted whole. The fill
  // comes first so that it does not cover the outlines.
  if (IsLineDrawnSplit(trimmed.Collapsed, whole.width(), part.width())) {
    p.fillRect(part, TraceColour(TRACE_LINE_FILL));
    p.setPen(TracePen(TRACE_PEN, 1, true));
    p.drawRect(whole);
    p.setPen(TracePen(TRACE_PEN, 2, false));
    p.drawRect(part);
  } else {
    p.setPen(TracePen(TRACE_PEN, 2, false));
    p.drawRect(whole);
  }
  p.restore();
}

void DrawMoveFrame(QPainter& p, const TFrame& f, const TFrameRect& r, int flags, const TTraceView& v) {
  const TFrameStroke s = MoveFrameStroke(f, flags, v.Pic.Zoom);
  p.save();
  p.setPen(TracePen(s.Argb, s.Width, s.Dotted));
  const QPoint a(r.Start.x, r.Start.y), b(r.End.x, r.End.y);
  if (s.Straight) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(a, b);
  } else {
    // A move that is not straight goes along one axis and then the other. From (10,20) to (50,80)
    // the corner is (50,20) with XFirst, else (10,80). A move along one axis puts the corner on an
    // end, and the empty leg is skipped.
    const QPoint corner = s.XFirst ? QPoint(b.x(), a.y()) : QPoint(a.x(), b.y());
    if (corner != a) p.drawLine(a, corner);
    if (corner != b) p.drawLine(corner, b);
  }
  p.restore();
}

void FillLineRects(QPainter& p, uint32_t rgb, int f, bool currentCellOnly, const TTraceShade& shade,
                   const TFrameList& list, const TTraceView& v) {
  const TFrameRange range = LineFillRange(list, f, currentCellOnly);
  if (range.First >= range.End) return;
  std::vector<TLineRect> rects;
  CollectLineRects(list, range.First, range.End, currentCellOnly ? f : -1, v, rects);
  // The two alphas come from the shading setting; an alpha of 0 leaves that layer out. Shaded
  // lines get black laid over their colour.
  const QColor colour = TraceColour(WithAlpha(rgb, shade.LineAlpha));
  const QColor black = TraceColour(WithAlpha(0, shade.ShadeAlpha));
  for (const TLineRect& r : rects) {
    const QRect q = TraceQRect(r.Rect);
    if (shade.LineAlpha != 0) p.fillRect(q, colour);
    if (r.Shade && shade.ShadeAlpha != 0) p.fillRect(q, black);
  }
}

void DrawCellOutline(QPainter& p, int f, const TFrameList& list, const TTraceView& v) {
  const int maxRows = std::max(0, gFrameSet.Rect.bottom - gFrameSet.Rect.top);
  const std::vector<TViewPoint> points = CellOutline(list, f, maxRows, v);
  if (points.size() < 2) return;
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const TViewPoint& pt : points) polygon << QPoint(pt.x, pt.y);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(TracePen(TRACE_CELL_OUTLINE, TRACE_CELL_OUTLINE_WIDTH, false));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(polygon);
  p.restore();
}

}  // namespace

// The index is checked here, so callers may pass one that is out of range, as PaintTraceDisplay
// may with HighlightFrame.
bool DrawFrame(QPainter& p, const TFrameList& list, int i, int flags, const TTraceView& v) {
  TFrame f;
  if (i < 0 || i >= list.GetCount() || !list.GetFrame(i, f)) return false;
  TFrameRect r;
  if (!GetFrameRect(list, i, v, false, r)) return false;
  if (f.kind == FRM_LINE)
    DrawLineFrame(p, list, i, v);
  else
    DrawMoveFrame(p, f, r, flags, v);
  return true;
}

void DrawFrameList(QPainter& p, int kind, int flags, const TTraceView& v) {
  if (!gFrameSet.HasFrames(kind)) return;
  const TFrameList& list = gFrameSet.Lists[kind];
  const int count = list.GetCount();
  for (int i = 1; i < count; ++i) DrawFrame(p, list, i, flags | TDF_LIST, v);
}

void DrawTraceFrames(QPainter& p, int f, int shading, const TTraceView& v) {
  bool ready = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    ready = gFrameSet.Lists[TR_BMP].GetCount() > 0 && gFrameSet.State == TRS_READY;
  }
  const TRasterOverlayPlan plan = PlanRasterOverlay(ready, gFrameSet.HasFrames(TR_CONT), f);
  if (!plan.Draw) return;
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const TTraceShade shade = TraceShadeAlphas(shading);
  // The current cell is filled first, then the rest in the plan's own colour. The outline comes
  // last so that no fill covers it.
  FillLineRects(p, TRACE_CELL_RGB, plan.Frame, true, shade, list, v);
  FillLineRects(p, plan.RestRgb, plan.Frame, false, shade, list, v);
  if (plan.CellOutline) DrawCellOutline(p, plan.Frame, list, v);
}

// A negative RasterFrame, ListKind or HighlightKind means that layer is not shown.
bool PaintTraceDisplay(QPainter& p, const TTraceDisplay& d, int shading, const TTraceView& v) {
  if (d.RasterFrame >= 0) DrawTraceFrames(p, d.RasterFrame, shading, v);
  if (d.ListKind >= 0) DrawFrameList(p, d.ListKind, 0, v);
  if (d.HighlightKind < 0 || d.HighlightKind >= TRACE_KIND_COUNT) return false;
  return DrawFrame(p, gFrameSet.Lists[d.HighlightKind], d.HighlightFrame, TDF_HIGHLIGHT, v);
}

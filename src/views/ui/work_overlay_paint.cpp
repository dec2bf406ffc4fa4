#include "views/ui/work_overlay_paint.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "common/ui/sans_font.h"

namespace {

constexpr int kLabelWeight = 600;
// The raster engine strokes short wide antialiased polylines several times faster per segment
// than long ones, most of all where a run curls within a few pixels: runs are stroked in pieces
// of two segments, squared off where the pieces meet.
constexpr qsizetype kStrokePiece = 2;
// The raster engine strokes a wide antialiased polyline of up to seven points several times
// faster per segment than a longer one: long runs are stroked in pieces of six segments,
// rounded where the pieces meet.

constexpr double kLabelOutline = 2.0;

QPolygon MarkerPolygon(const std::array<TViewPoint, 4>& pts) {
  QPolygon poly;
  for (const TViewPoint& pt : pts) poly << QPoint(pt.x, pt.y);
  return poly;
}

}  // namespace

void DrawToolMarker(QPainter& p, const TMarkerMap& m, int32_t x, int32_t y, uint32_t flags,
                    double dx, double dy) {
  const TViewPoint at = MachinePosToView(m, x, y);
  const TMarkerShape shape = ToolMarkerShape(at, flags, dx, dy, m.StepX, m.StepY, m.DpiX);
  const QPolygon inner = MarkerPolygon(shape.Inner);
  const QPolygon outer = MarkerPolygon(shape.Outer);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(MARKER_FILL));
  p.drawPolygon(inner);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor::fromRgba(MARKER_OUTER_PEN), MARKER_OUTER_WIDTH));
  p.drawPolygon(outer);
  p.setPen(QPen(QColor::fromRgba(MARKER_INNER_PEN), MARKER_INNER_WIDTH));
  p.drawPolygon(inner);
  p.restore();
}

void DrawVecRemainder(QPainter& p, const TVecPath& path, int frame, const TVecViewMap& map,
                      const QRect& clip, int layoutZoom) {
  const double width = VecRemainderPenWidth(layoutZoom);
  std::vector<std::vector<TPointF>> lines;
  VecRemainderPolylines(path, frame, map, clip.left() - width, clip.top() - width,
                        clip.right() + 1 + width, clip.bottom() + 1 + width, lines);
  if (lines.empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(QColor::fromRgba(VEC_REMAINDER_PEN), width);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPolygonF poly;
  for (const std::vector<TPointF>& line : lines) {
    poly.resize(static_cast<qsizetype>(line.size()));
    for (size_t i = 0; i < line.size(); ++i) poly[static_cast<qsizetype>(i)] = QPointF(line[i].x, line[i].y);
    for (qsizetype at = 0; at + 1 < poly.size(); at += kStrokePiece)
      p.drawPolyline(poly.constData() + at, std::min(kStrokePiece + 1, poly.size() - at));
  }
  p.restore();
}

QImage ScanSurfaceImage(const TScanSurfacePixels& pixels) {
  if (pixels.Width <= 0 || pixels.Height <= 0) return {};
  // The pixels as they are, converted once into an image of its own.
  const QImage view(reinterpret_cast<const uchar*>(pixels.Argb.data()), pixels.Width, pixels.Height,
                    pixels.Width * 4, QImage::Format_ARGB32);
  return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawScanGridLines(QPainter& p, const std::vector<TScanGridLine>& lines, const QTransform& toView) {
  if (lines.empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor::fromRgba(SCAN_GRID_PEN), SCAN_GRID_PEN_WIDTH));
  for (const TScanGridLine& l : lines)
    p.drawLine(toView.map(QPointF(l.X0, l.Y0)), toView.map(QPointF(l.X1, l.Y1)));
  p.restore();
}

QFont ViewLabelFont(const TViewLabel& label, int smallGap) {
  return MakeArialLogFont(label.Height - smallGap, 0, kLabelWeight);
}

void MeasureViewLabel(QPainter& p, TViewLabel& label, const QFont& font, int smallGap) {
  const QRectF box = GdipMeasureText(p, QString::fromStdString(label.TextOf(100)), font);
  label.SetBarWidth(smallGap, static_cast<int>(std::ceil(box.width())));
}

void DrawViewLabel(QPainter& p, const TViewLabel& label, const QFont& font, const QRect& rect) {
  if (!label.IsShown()) return;
  GdipDrawTextHalo(p, QString::fromStdString(label.Text()), font, QPointF(rect.topLeft()), 0,
                   label.TextColour);
  const TRect r = label.BarRect({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
  const int filled = label.FilledWidth();
  const QRect whole(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const QRect done(r.left, r.top, filled, r.bottom - r.top);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(whole.adjusted(filled, 0, 0, 0), QColor::fromRgba(label.BarColour));
  p.fillRect(done, QColor::fromRgba(label.TextColour));
  p.setPen(QPen(QColor::fromRgba(label.OutlineColour), kLabelOutline));
  p.setBrush(Qt::NoBrush);
  if (filled > 0) p.drawRect(done);
  p.restore();
}

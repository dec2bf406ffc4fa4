/*
 * Computes the edge scan's overlay once and paints it back to front, so that later items lie over
 * earlier ones: the grounds, the contour and its crosses, the label, the circle, the marker, then
 * the grid and the view overlay. The painter's state is saved first and restored last, so the
 * pens, brushes and hints set in between do not reach the caller.
 */
#include "views/ui/escan_paint.h"

#include <QPainter>
#include <QPen>

#include "common/ui/sans_font.h"
#include "views/render/escan_overlay.h"
#include "views/ui/layout_paint.h"
#include "views/ui/work_overlay_paint.h"

namespace {

constexpr QRgb kEScanGrey = 0xFFA0A0A0;
constexpr QRgb kEScanField = 0xFFE8E8E8;
constexpr QRgb kEScanCross = 0xFFFF0000;
constexpr int kEScanCrossHalf = 2;  // a 5-pixel line either way through the point

void DrawEScanCross(QPainter& p, TViewPoint c) {
  p.setPen(QPen(QColor::fromRgba(kEScanCross), 1));
  p.drawLine(c.x - kEScanCrossHalf, c.y, c.x + kEScanCrossHalf, c.y);
  p.drawLine(c.x, c.y - kEScanCrossHalf, c.x, c.y + kEScanCrossHalf);
}

}  // namespace

void DrawEdgeScanContour(QPainter& p, TEScan& e, const TLayoutScene& s, int fontHeight,
                         bool commandRuns) {
  const TViewPoint client = s.Client;
  const TEScanOverlay o = MakeEScanOverlay(e, s.Map, s.Scroll, client, commandRuns);
  p.save();
  p.fillRect(0, 0, client.x, client.y, QColor::fromRgba(kEScanGrey));
  // QRect counts both corners as inside, so one comes off the exclusive right and bottom: left 10
  // and right 20 fill columns 10 to 19.
  p.fillRect(QRect(QPoint(o.Field.left, o.Field.top), QPoint(o.Field.right - 1, o.Field.bottom - 1)),
             QColor::fromRgba(kEScanField));
  if (o.Line.size() > 1) {
    QPolygon line;
    for (const TViewPoint& pt : o.Line) line << QPoint(pt.x, pt.y);
    p.setPen(QPen(QColor::fromRgba(o.LineColour), 2));
    p.setBrush(Qt::NoBrush);
    if (o.Closed)
      p.drawPolygon(line);
    else
      p.drawPolyline(line);
  }
  for (const TViewPoint& c : o.Crosses) DrawEScanCross(p, c);
  const QFont font = MakeArialLogFont(fontHeight, 0, 400);
  const QString label = QString::fromStdString(o.Label);
  // The measured width sets the label flush right: in a client 800 wide, a text 120 wide starts at
  // x = 670.
  const QRectF box = GdipMeasureText(p, label, font);
  GdipDrawTextHalo(p, label, font,
                   QPointF(client.x - 10 - box.width(), client.y - 1.5 * fontHeight), 0,
                   kEScanCross);
  if (o.ShowCircle) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(kEScanGrey), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(o.CircCentre.x, o.CircCentre.y), o.CircRadius, o.CircRadius);
    // Off again before the cross, so that its one-pixel lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawEScanCross(p, o.CircCentre);
  }
  if (o.ShowMarker)
    DrawToolMarker(p, EScanMarkerMap(e, s.Map, s.Scroll, s.DpiX), o.MarkerAt.x, o.MarkerAt.y,
                   MARKER_ARROW, o.MarkerDx, o.MarkerDy);
  DrawDashedGrid(p, s, false);
  DrawViewOverlay(p, s);
  p.restore();
}

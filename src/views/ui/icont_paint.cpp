/*
 * Paints the input contour from one overlay computed at the start: the field, the segments, the
 * squares over them, then the grid and the view overlay on top. The painter's state is restored at
 * the end.
 */
#include "views/ui/icont_paint.h"

#include <QPainter>
#include <QPen>

#include "views/render/icont_overlay.h"
#include "views/ui/layout_paint.h"

namespace {

constexpr QRgb kIContField = 0xFF303030;
constexpr QRgb kIContLine = 0xFF90EE90;
constexpr QRgb kIContCrossing = 0xFFFF0000;

}  // namespace

void DrawInputContour(QPainter& p, const TICont& c, const TLayoutScene& s) {
  const TIContOverlay o = MakeIContOverlay(c, s.Map, s.Scroll, s.Client, s.DpiX);
  p.save();
  // An empty or inverted field is not filled, but the rest is still drawn.
  if (o.Field.right > o.Field.left && o.Field.bottom > o.Field.top)
    p.fillRect(o.Field.left, o.Field.top, o.Field.right - o.Field.left,
               o.Field.bottom - o.Field.top, QColor::fromRgba(kIContField));
  p.setBrush(Qt::NoBrush);
  const QPen line(QColor::fromRgba(kIContLine), 2);
  const QPen crossing(QColor::fromRgba(kIContCrossing), 2);
  for (const TIContSegment& seg : o.Segments) {
    p.setPen(seg.Crossing ? crossing : line);
    p.drawLine(seg.A.x, seg.A.y, seg.B.x, seg.B.y);
  }
  const QPen square(QColor::fromRgba(kIContLine), 1.5);
  const QPen current(QColor::fromRgba(kIContCrossing), 3);
  const int side = o.SquareSide;
  for (const TIContSquare& q : o.Squares) {
    p.setPen(q.Current ? current : square);
    // Halving as a double keeps an odd side centred: side 5 around 10 runs from 7.5 to 12.5.
    p.drawRect(QRectF(q.Centre.x - side / 2.0, q.Centre.y - side / 2.0, side, side));
  }
  DrawDashedGrid(p, s, false);
  DrawViewOverlay(p, s);
  p.restore();
}

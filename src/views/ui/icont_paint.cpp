#include "views/ui/icont_paint.h"

#include <QPainter>
#include <QPen>

#include "views/render/icont_overlay.h"

namespace {

constexpr QRgb kIContField = 0xFF303030;
constexpr QRgb kIContLine = 0xFF90EE90;
constexpr QRgb kIContCrossing = 0xFFFF0000;

}  // namespace

void DrawInputContour(QPainter& p, const TICont& c, const TViewMapping& m, TViewPoint scroll,
                      TViewPoint client, int dpi) {
  const TIContOverlay o = MakeIContOverlay(c, m, scroll, client, dpi);
  p.save();
  if (o.Field.right > o.Field.left && o.Field.bottom > o.Field.top)
    p.fillRect(o.Field.left, o.Field.top, o.Field.right - o.Field.left,
               o.Field.bottom - o.Field.top, QColor::fromRgba(kIContField));
  p.setBrush(Qt::NoBrush);
  const QPen line(QColor::fromRgba(kIContLine), 2);
  const QPen crossing(QColor::fromRgba(kIContCrossing), 2);
  for (const TIContSegment& s : o.Segments) {
    p.setPen(s.Crossing ? crossing : line);
    p.drawLine(s.A.x, s.A.y, s.B.x, s.B.y);
  }
  const QPen square(QColor::fromRgba(kIContLine), 1.5);
  const QPen current(QColor::fromRgba(kIContCrossing), 3);
  const int side = o.SquareSide;
  for (const TIContSquare& q : o.Squares) {
    p.setPen(q.Current ? current : square);
    p.drawRect(QRectF(q.Centre.x - side / 2.0, q.Centre.y - side / 2.0, side, side));
  }
  p.restore();
}

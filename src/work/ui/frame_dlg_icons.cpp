/*
 * Draws the button pictures in code on a transparent ground, without image files. FrameDlgIcon
 * prepares the painter with a thin black pen and a black brush, then draws the shape itself or
 * leaves it to a helper. The helpers rely on that setup and change the brush only where they need
 * an outline.
 */
#include "work/ui/frame_dlg_icons.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr int kFrameIconSide = 16;

void DrawFrameArrow(QPainter& p, bool right) {
  // The left arrow is the right one mirrored about x = 8, so each x becomes 16 - x: 6 turns into
  // 10 and 12 into 4.
  const QPolygonF head = right ? QPolygonF({QPointF(6, 3), QPointF(12, 8), QPointF(6, 13)})
                               : QPolygonF({QPointF(10, 3), QPointF(4, 8), QPointF(10, 13)});
  p.drawPolygon(head);
}

// The tool's cross with an arrow into it.
void DrawFrameGoTo(QPainter& p) {
  // With the caller's black brush the circle would be a filled disc that swallows the cross.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(10, 10), 3.5, 3.5);
  p.drawLine(10, 5, 10, 15);
  p.drawLine(5, 10, 15, 10);
  p.drawLine(1, 1, 7, 7);
  // Both short strokes start at the end of the diagonal, (7, 7), and form the arrow's head.
  p.drawLine(7, 7, 7, 3);
  p.drawLine(7, 7, 3, 7);
}

// The zero point: a ring with its centre.
void DrawFrameWpz(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
}

// An arrow along the contour's line.
void DrawFrameContourArrow(QPainter& p, bool forward) {
  p.drawLine(2, 8, 14, 8);
  const QPolygonF head = forward ? QPolygonF({QPointF(9, 3), QPointF(14, 8), QPointF(9, 13)})
                                 : QPolygonF({QPointF(7, 3), QPointF(2, 8), QPointF(7, 13)});
  p.drawPolygon(head);
}

}  // namespace

QImage FrameDlgIcon(int iconId) {
  QImage image(kFrameIconSide, kFrameIconSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::black);
  switch (iconId) {
    case FRAME_ICON_PREV:
    case FRAME_ICON_NEXT:
      DrawFrameArrow(p, iconId == FRAME_ICON_NEXT);
      break;
    case FRAME_ICON_GOTO:
      DrawFrameGoTo(p);
      break;
    case FRAME_ICON_START:
      p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
      break;
    case FRAME_ICON_WPZ:
      DrawFrameWpz(p);
      break;
    case FRAME_ICON_STOP:
      p.drawRect(QRectF(4, 4, 8, 8));
      break;
    case FRAME_ICON_CONT_BACK:
    case FRAME_ICON_CONT_FORWARD:
      DrawFrameContourArrow(p, iconId == FRAME_ICON_CONT_FORWARD);
      break;
    case FRAME_ICON_CONT_PAUSE:
      // The bars span 4 to 6.5 and 9.5 to 12, which centres the pair on x = 8.
      p.drawRect(QRectF(4, 3, 2.5, 10));
      p.drawRect(QRectF(9.5, 3, 2.5, 10));
      break;
    default:
      return {};
  }
  return image;
}

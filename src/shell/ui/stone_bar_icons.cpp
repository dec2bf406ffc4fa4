/*
 * Draws each icon with antialiased strokes on a transparent ground: a cross-hair for the manual
 * zero id, a tick for any other.
 */
#include "shell/ui/stone_bar_icons.h"

#include <QPainter>

QImage StoneBarIcon(int iconId) {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before painting.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (iconId == STONE_ICON_MANUAL_ZERO) {
    p.setPen(QPen(Qt::black, 1.2));
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
  } else {
    p.setPen(QPen(QColor(0, 110, 0), 2.2));
    p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
    p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
  }
  return image;
}

/*
 * Paints the eye icons on a transparent square, with coordinates as fractions of the side, so that
 * one drawing serves different sizes. Blank supplies the cleared picture for both functions, and
 * EyeOutline the shape of the open eye.
 */
#include "document/ui/layer_dlg_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Blank(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels until it is filled.
  img.fill(Qt::transparent);
  return img;
}

// The eye's outline: two arcs meeting at the corners of the middle line.
QPainterPath EyeOutline(double s) {
  QPainterPath path;
  path.moveTo(0.08 * s, 0.5 * s);
  path.quadTo(0.5 * s, 0.05 * s, 0.92 * s, 0.5 * s);
  path.quadTo(0.5 * s, 0.95 * s, 0.08 * s, 0.5 * s);
  return path;
}

}  // namespace

QImage MakeLyrVisibleIcon(int size, bool vector) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  // The pen grows with the icon but stays at least 1 wide: side 28 gives 2, while side 7 would
  // give 0.5 and is raised to 1.
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(1.0, s / 14)));
  p.setBrush(Qt::white);
  p.drawPath(EyeOutline(s));
  p.setPen(Qt::NoPen);
  p.setBrush(vector ? QColor(0x20, 0x60, 0xC0) : QColor(0x40, 0x40, 0x40));
  p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.17 * s, 0.17 * s);
  if (vector) {
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), std::max(1.0, s / 12)));
    p.drawLine(QPointF(0.6 * s, 0.95 * s), QPointF(0.95 * s, 0.7 * s));
  }
  return img;
}

QImage MakeLyrHiddenIcon(int size) {
  QImage img = Blank(size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  p.setPen(QPen(QColor(0x90, 0x90, 0x90), std::max(1.0, s / 14)));
  QPainterPath lid;
  lid.moveTo(0.08 * s, 0.5 * s);
  lid.quadTo(0.5 * s, 0.95 * s, 0.92 * s, 0.5 * s);
  p.drawPath(lid);
  for (double x : {0.3, 0.5, 0.7}) p.drawLine(QPointF(x * s, 0.72 * s), QPointF(x * s, 0.86 * s));
  return img;
}

/*
 * Paints small button pictures on a transparent square with a thin black antialiased pen.
 * TonesIcon checks the number, prepares the image and painter, and hands the painter to one of the
 * drawing helpers. The helpers use fixed pixel coordinates, so a change of the side length would
 * not scale them.
 */
#include "materials/ui/tones_dlg_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "materials/tones/tones_texts.h"

namespace {

constexpr int kTonesIconSide = 16;

QImage BlankTonesIcon() {
  QImage image(kTonesIconSide, kTonesIconSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Three rows, each an arrow to the right.
void DrawTonesUnidir(QPainter& p) {
  for (int y : {4, 8, 12}) {
    p.drawLine(2, y, 13, y);
    p.drawLine(13, y, 10, y - 2);
    p.drawLine(13, y, 10, y + 2);
  }
}

// Evenly spaced full rows, or rows broken in turn for the interlace.
void DrawTonesRows(QPainter& p, bool interlace) {
  for (int i = 0; i < 5; ++i) {
    const int y = 2 + i * 3;
    // Rows lie at y = 2, 5, 8, 11 and 14; with interlace, those at 5 and 11 become short dashes
    // starting at x = 2, 6 and 10.
    if (interlace && i % 2)
      for (int x = 2; x < 14; x += 4) p.drawLine(x, y, x + 1, y);
    else
      p.drawLine(2, y, 13, y);
  }
}

void DrawTonesCurveNodes(QPainter& p) {
  QPainterPath path(QPointF(2, 14));
  path.cubicTo(QPointF(6, 13), QPointF(8, 4), QPointF(14, 2));
  p.drawPath(path);
  p.setBrush(Qt::white);
  // Drawn after the curve so that the white fill covers the line inside each node.
  for (const QPointF c : {QPointF(2, 14), QPointF(8, 8), QPointF(14, 2)}) p.drawEllipse(c, 1.8, 1.8);
}

}  // namespace

QImage TonesIcon(int iconId) {
  if (iconId != TONES_ICON_UNIDIR && iconId != TONES_ICON_AMP_STANDARD &&
      iconId != TONES_ICON_AMP_INTERLACE && iconId != TONES_ICON_EDIT_CURVE)
    return {};
  QImage image = BlankTonesIcon();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  switch (iconId) {
    case TONES_ICON_UNIDIR:
      DrawTonesUnidir(p);
      break;
    case TONES_ICON_AMP_STANDARD:
      DrawTonesRows(p, false);
      break;
    case TONES_ICON_AMP_INTERLACE:
      DrawTonesRows(p, true);
      break;
    // The check at the top leaves TONES_ICON_EDIT_CURVE as the one number that can arrive here.
    default:
      DrawTonesCurveNodes(p);
      break;
  }
  return image;
}

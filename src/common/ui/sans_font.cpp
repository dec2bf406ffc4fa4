/*
 * Builds sans-serif fonts from numeric sizes, measures text and draws it with a pale copy beneath.
 * Drawing takes its box from the measuring function, so both work with the same font and flags.
 */
#include "common/ui/sans_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

QFont MakeArialLogFont(int height, int width, int weight) {
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif);
  if (height != 0) font.setPixelSize(std::abs(height));
  font.setWeight(static_cast<QFont::Weight>(weight == 0 ? 400 : std::clamp(weight, 1, 1000)));
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  if (width > 0) {
    // Stretch is a percentage of the natural width, which depends on the size and weight and is
    // therefore measured after them: width 6 against a natural 8 gives 75.
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0)
      font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
  }
  return font;
}

QRectF GdipMeasureText(QPainter& painter, const QString& text, const QFont& font, int flags) {
  const QFontMetricsF metrics(font, painter.device());
  return metrics.boundingRect(QRectF(), flags, text);
}

void GdipDrawTextHalo(QPainter& painter, const QString& text, const QFont& font, QPointF point,
                      int flags, QRgb color) {
  const QRectF box = GdipMeasureText(painter, text, font, flags);
  painter.save();
  painter.setFont(font);
  // Integer division: an opaque colour gives white an alpha of 255 / 4 = 63.
  painter.setPen(QColor(255, 255, 255, qAlpha(color) / 4));
  painter.drawText(QRectF(point, box.size()), flags, text);
  painter.setPen(QColor::fromRgba(color));
  painter.drawText(QRectF(point + QPointF(1, 1), box.size()), flags, text);
  painter.restore();
}

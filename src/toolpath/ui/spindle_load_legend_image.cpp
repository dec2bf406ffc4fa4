/*
 * Paints the spindle-load legend into an image: one coloured vertical line per pixel column, then
 * a white base line, ticks, labels and a frame, and finally a vertical flip.
 */
#include "toolpath/ui/spindle_load_legend_image.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "common/math/rounding.h"
#include "toolpath/spindle_load/spindle_load_legend.h"

namespace {

constexpr int kLabelWeight = 300;

// Caps the channel at 255, so 1.2, which scales to 306, still gives a valid colour.
int Component(double v) { return std::min(RoundToInt(v * 255), 255); }

QColor BarColor(const TLoadRgba& c) { return QColor(Component(c.R), Component(c.G), Component(c.B)); }

}  // namespace

QImage MakeSpindleLoadLegend(const TSpindleLoadColors& colors, int ref, int dpiX, int dpiY) {
  const TSpndALegendGeom g = SpindleLoadLegendGeom(dpiX, dpiY);
  QImage img(g.W, g.H, QImage::Format_ARGB32);
  img.fill(QColor(0, 0, 0));
  QPainter p(&img);
  for (int x = 0; x < g.W; ++x) {
    p.setPen(BarColor(colors[static_cast<size_t>(SpindleLoadLegendStep(x, g.W))]));
    p.drawLine(x, 0, x, g.B);
  }
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(0, g.B, g.W - 1, g.B);
  QFont font("Arial");
  font.setPixelSize(g.F);
  font.setWeight(static_cast<QFont::Weight>(kLabelWeight));
  p.setFont(font);
  const QFontMetricsF metrics(font);
  const auto labels = SpindleLoadLegendLabels(ref);
  for (size_t i = 0; i < labels.size(); ++i) {
    const double x = g.TickX[i];
    p.drawLine(QPointF(x, g.B), QPointF(x, g.B + g.TickLen));
    const QString text = QString::fromStdString(labels[i]);
    const double w = metrics.horizontalAdvance(text);
    // Centres the label on its tick but keeps it inside the image: with W 200 and a text 40 wide,
    // a tick at 0 moves left from -20 to 0, and one at 199 from 179 to 160. The inner max keeps
    // the upper bound from falling below 0, as std::clamp requires.
    const double left = std::clamp(x - w / 2, 0.0, std::max(0.0, g.W - w));
    p.drawText(QRectF(left, g.LabelTop, w, g.F), Qt::AlignLeft | Qt::AlignTop, text);
  }
  p.drawRect(0, 0, g.W - 1, g.H - 1);
  p.end();
  // The overlay draws rows from the bottom up.
  return img.mirrored(false, true);
}

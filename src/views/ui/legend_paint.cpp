#include "views/ui/legend_paint.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "common/options/options_record.h"
#include "materials/legend/legend_state.h"

namespace {

constexpr QRgb kLegendShadowBelow = 0xF0000000;
constexpr QRgb kLegendShadowAbove = 0xC0000000;
constexpr QRgb kLegendActive = 0xFFFF6000;
constexpr QRgb kLegendOther = 0xFF60D8FF;

// The legend's places were laid out for Arial, whose digits are 0.556 em wide; a wider face
// standing in for it is condensed to that width, so that neighbouring fields do not overlap.
constexpr double kLegendDigitEm = 0.556;

QFont LegendFont(int font) {
  QFont f(QStringLiteral("Arial"));
  const int height = std::max(1, font == LEG_FONT_LARGE ? gLegend.LargeFontPx : gLegend.SmallFontPx);
  f.setPixelSize(height);
  f.setWeight(QFont::ExtraBold);
  f.setStyleStrategy(QFont::PreferAntialias);
  // The height is the character cell's, ascent and descent together, not the em's.
  const double cell = QFontMetricsF(f).height();
  if (cell > height) f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
  const double digit = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0')) / f.pixelSize();
  if (digit > kLegendDigitEm)
    f.setStretch(std::max(1, static_cast<int>(std::floor(100 * kLegendDigitEm / digit))));
  return f;
}

// The text whose size the field keeps: the widest value the field can show.
QString LegendSampleText(const TLegendField& f) {
  const bool laser = XOptions.IsLaserEngrave != 0;
  switch (f.Type) {
    case LEG_F: return QStringLiteral("F= 1000.0");
    case LEG_AMAX:
    case LEG_PMAX: return laser ? QStringLiteral("Emax= 100.00") : QStringLiteral("Amax= 00.000");
    case LEG_A1:
    case LEG_A2:
    case LEG_P2: return laser ? QStringLiteral("E0= 100.00") : QStringLiteral("A0= 00.000");
    default: return QString::fromStdString(f.Text);
  }
}

}  // namespace

QRect LegendFieldRect(const TLegendField& f, QSize area) {
  const QFontMetricsF metrics(LegendFont(f.Font));
  const double left = f.X;
  const double top = area.height() - f.Y;
  const double width = metrics.horizontalAdvance(LegendSampleText(f));
  const double height = metrics.height();
  const int l = static_cast<int>(std::lround(left));
  const int t = static_cast<int>(std::lround(top));
  const int r = static_cast<int>(std::lround(left + width + 3));
  const int b = static_cast<int>(std::lround(top + height + 3));
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void DrawLegend(QPainter& p, QSize area) {
  const double s = gLegend.Shadow;
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int n = 0; n < LEGEND_FIELDS; ++n) {
    if (!IsLegendFieldDrawn(n)) continue;
    const TLegendField& f = gLegend.Fields[static_cast<size_t>(n)];
    const QFont font = LegendFont(f.Font);
    p.setFont(font);
    const QString text = QString::fromStdString(f.Text);
    // The text's top sits at the field's top.
    const double x = f.X;
    const double y = area.height() - f.Y + QFontMetricsF(font).ascent();
    p.setPen(QColor::fromRgba(kLegendShadowBelow));
    p.drawText(QPointF(x + s, y + s), text);
    p.setPen(QColor::fromRgba(kLegendShadowAbove));
    p.drawText(QPointF(x - s, y - s), text);
    p.setPen(QColor::fromRgba(n == gLegend.Active ? kLegendActive : kLegendOther));
    p.drawText(QPointF(x, y), text);
  }
  p.restore();
}

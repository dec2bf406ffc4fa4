#include "shell/ui/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 260;
// The slab and the dotted ring on it.
constexpr QRectF kSlab(24, 22, 230, 150);
constexpr double kDotPitch = 7.0;

}  // namespace

QSize SplashPictureSize() { return {kWidth, kHeight}; }

QImage MakeSplashPicture() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0.0, QColor(38, 52, 66));
  sky.setColorAt(1.0, QColor(176, 190, 200));
  p.fillRect(image.rect(), sky);

  // The slab, lit from the upper left, with its shadow.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(kSlab.translated(6, 7), 10, 10);
  QLinearGradient stone(kSlab.topLeft(), kSlab.bottomRight());
  stone.setColorAt(0.0, QColor(96, 100, 104));
  stone.setColorAt(1.0, QColor(40, 42, 46));
  p.setBrush(stone);
  p.drawRoundedRect(kSlab, 10, 10);

  // The engraving: dots that grow towards the middle of a ring, as a halftone of a soft light.
  const QPointF centre = kSlab.center();
  const double ring = 48.0;
  p.setBrush(QColor(214, 222, 226));
  for (double y = kSlab.top() + 10; y < kSlab.bottom() - 8; y += kDotPitch) {
    for (double x = kSlab.left() + 10; x < kSlab.right() - 8; x += kDotPitch) {
      const double d = std::hypot(x - centre.x(), y - centre.y());
      const double tone = std::exp(-std::pow((d - ring) / 22.0, 2.0));
      const double r = 3.2 * tone;
      if (r > 0.35) p.drawEllipse(QPointF(x, y), r, r);
    }
  }

  // A cutter's path along the lower edge: the other half of the trade.
  QPainterPath path;
  path.moveTo(30, 214);
  for (int i = 0; i <= 16; ++i) {
    const double x = 30 + i * 9.0;
    path.lineTo(x, 214 + (i % 2 ? -10 : 10));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 90, 110), 2.0));
  p.drawPath(path);
  return image;
}

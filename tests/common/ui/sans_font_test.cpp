/*
 * Checks how a height, width and weight turn into a QFont, and how text with a halo is measured
 * and drawn. Font properties are read back directly, while the halo is judged by sorting the
 * pixels of a drawn image by colour.
 */
#include "common/ui/sans_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

TEST(SansFont, HeightWeightAndPlainStyle) {
  // The sign of the height doesn't matter for the pixel size: -20 gives 20. A weight of 0 counts
  // as normal.
  const QFont font = MakeArialLogFont(-20, 0, 700);
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_FALSE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_FALSE(font.strikeOut());
  EXPECT_EQ(font.styleHint(), QFont::SansSerif);
  EXPECT_EQ(MakeArialLogFont(14, 0, 0).weight(), QFont::Normal);
  EXPECT_EQ(MakeArialLogFont(14, 0, 400).weight(), QFont::Normal);
}

TEST(SansFont, AGivenWidthStretchesTheFace) {
  const QFont natural = MakeArialLogFont(20, 0, 400);
  const int width = QFontMetrics(natural).averageCharWidth();
  ASSERT_GT(width, 0);
  // Twice the natural average width has to become a stretch of about 200 percent; the tolerance
  // allows for rounding.
  const QFont wide = MakeArialLogFont(20, 2 * width, 400);
  EXPECT_NEAR(wide.stretch(), 200, 1);
  const QFont narrow = MakeArialLogFont(20, width / 2, 400);
  EXPECT_LT(QFontMetrics(narrow).horizontalAdvance("MMMM"),
            QFontMetrics(natural).horizontalAdvance("MMMM"));
}

TEST(SansFont, TextWithAHaloOneStepBehind) {
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QFont font = MakeArialLogFont(30, 0, 700);
  QPainter painter(&image);
  const QRectF box = GdipMeasureText(painter, "Halo", font);
  EXPECT_EQ(box.topLeft(), QPointF(0, 0));
  EXPECT_GT(box.width(), 30);
  EXPECT_GE(box.height(), 30);
  GdipDrawTextHalo(painter, "Halo", font, QPointF(20, 10), 0, qRgba(255, 0, 0, 200));
  painter.end();

  // Over black the halo shows grey (white at a quarter of the alpha: at most 50) and the text
  // red; the halo reaches exactly one pixel further up and left than the text.
  int textTop = 1000, haloTop = 1000, textLeft = 1000, haloLeft = 1000, brightestHalo = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Halo and text both have some red over black, so a pixel without red is untouched
      // background.
      if (qRed(p) == 0) continue;
      // Equal channels mean halo alone; wherever the text covers it, red outweighs green.
      if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) {
        haloTop = std::min(haloTop, y);
        haloLeft = std::min(haloLeft, x);
        brightestHalo = std::max(brightestHalo, qRed(p));
      } else if (qRed(p) > qGreen(p)) {
        textTop = std::min(textTop, y);
        textLeft = std::min(textLeft, x);
      }
    }
  }
  // 1000 lies outside the image, so these two checks prove that text and halo were found before
  // their positions are compared.
  ASSERT_LT(textTop, 1000);
  ASSERT_LT(haloTop, 1000);
  EXPECT_EQ(haloTop + 1, textTop);
  EXPECT_EQ(haloLeft + 1, textLeft);
  EXPECT_GE(haloLeft, 20);
  EXPECT_GE(haloTop, 10);
  // A quarter of the alpha 200 is 50, and white at that alpha over black gives 50.
  EXPECT_EQ(brightestHalo, 50);
}

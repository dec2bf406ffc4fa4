// The spindle-load legend picture: the ten colour steps across its bar, the white edge line,
// ticks and frame, and its rows stored bottom-up.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>

#include "toolpath/spindle_load/spindle_load_colors.h"
#include "toolpath/spindle_load/spindle_load_legend.h"
#include "toolpath/ui/spindle_load_legend_image.h"

namespace {

TEST(SpindleLoadLegendImage, TheBarRunsThroughTheTenStepsAboveItsLabels) {
  const TSpndALegendGeom g = SpindleLoadLegendGeom(96, 96);
  // 100 x 24 points, a font of 9.5 points, the bar down to 24 - 1 - 9.5 points.
  EXPECT_EQ(g.W, 133);
  EXPECT_EQ(g.H, 32);
  EXPECT_EQ(g.F, 13);
  EXPECT_EQ(g.B, 18);
  EXPECT_EQ(g.TickX, (std::array<int, 5>{0, 33, 66, 99, 133}));

  const QImage img = MakeSpindleLoadLegend(MakeSpindleLoadColors(1.0), 300, 96, 96);
  ASSERT_EQ(img.width(), g.W);
  ASSERT_EQ(img.height(), g.H);
  // Row y of the picture as drawn is stored as row H - 1 - y.
  const auto at = [&](int x, int y) { return QColor(img.pixel(x, g.H - 1 - y)); };
  struct {
    int X, R, G, B;
  } const columns[] = {{1, 0, 204, 136}, {14, 106, 204, 0}, {66, 204, 189, 0}, {131, 204, 0, 0}};
  for (const auto& c : columns) {
    EXPECT_EQ(at(c.X, 5), QColor(c.R, c.G, c.B)) << c.X;
    EXPECT_EQ(at(c.X, g.B - 1), QColor(c.R, c.G, c.B)) << c.X;
  }
  for (int x : {0, 40, g.W - 1}) EXPECT_EQ(at(x, g.B), QColor(Qt::white)) << x;
  // The frame, and the tick under the middle label.
  for (int y : {0, 10, g.H - 1}) {
    EXPECT_EQ(at(0, y), QColor(Qt::white)) << y;
    EXPECT_EQ(at(g.W - 1, y), QColor(Qt::white)) << y;
  }
  EXPECT_EQ(at(66, g.B + 1), QColor(Qt::white));
  EXPECT_EQ(at(50, g.B + 1), QColor(Qt::black));
  EXPECT_EQ(qAlpha(img.pixel(50, 0)), 255);
  // Each label writes light pixels below the bar around its tick, kept inside the picture.
  for (int tick : g.TickX) {
    const int from = std::clamp(tick - 12, 1, g.W - 25), to = from + 24;
    int light = 0;
    for (int y = g.B + 3; y < g.H - 1; ++y)
      for (int x = from; x < to; ++x)
        if (x != tick && qGray(img.pixel(x, g.H - 1 - y)) > 128) ++light;
    EXPECT_GT(light, 5) << tick;
  }
}

}  // namespace

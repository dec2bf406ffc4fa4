// The 2D work view while the input-contour mode is on, painted offscreen: the dark machine
// field, the contour in light green, the segment that crosses an earlier one in red, the
// current point's red square, and the view's centre lines and rulers over them.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <memory>

#include "trace/icont/icont_record.h"
#include "views/mapping/view_mapping.h"
#include "views/ui/kwelt_view.h"

namespace {

constexpr QRgb kIcField = 0xFF303030;
constexpr QRgb kIcGreen = 0xFF90EE90;
constexpr QRgb kIcRed = 0xFFFF0000;

// 100 µm a pixel, the first point at client (60, 60), the 4000 mm field from (60, 60) on.
class IContPaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedMapping = gViewMapping;
    gViewMapping = TViewMapping{};
    gViewMapping.Left = gViewMapping.Top = 60;
    gViewMapping.Scale = 1.0 / 1600;
    View.resize(300, 200);
    gICont = std::make_unique<TICont>();
  }
  void TearDown() override {
    gICont.reset();
    gViewMapping = SavedMapping;
  }
  void Take(std::vector<Txy> points, int cur) {
    gICont->Points = std::move(points);
    gICont->Cur = cur;
    UpdateIContBounds(*gICont);
  }
  QImage Grab() { return View.viewport()->grab().toImage(); }
  static bool Near(QRgb got, QRgb want) {
    return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 &&
           std::abs(qBlue(got) - qBlue(want)) <= 2;
  }
  // Whether the colour shows within a pixel of (x, y) (the pens are 2 wide).
  static bool Around(const QImage& img, int x, int y, QRgb want) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Near(img.pixel(x + dx, y + dy), want)) return true;
    return false;
  }

  TViewMapping SavedMapping;
  CKweltView View;
};

TEST_F(IContPaintWindow, ASegmentCrossingAnEarlierOneIsRedAndTheOthersGreen) {
  // Segment 2, from point 2 at (160, 110) to point 3 at (110, 10), crosses segment 0.
  Take({{0, 0}, {10000, 0}, {10000, 5000}, {5000, -5000}}, 1);
  ASSERT_EQ(gICont->Cross, 2);
  const QImage img = Grab();
  EXPECT_TRUE(Around(img, 135, 60, kIcRed)) << "the crossing segment halfway";
  EXPECT_TRUE(Around(img, 85, 60, kIcGreen)) << "segment 0";
  EXPECT_TRUE(Around(img, 160, 85, kIcGreen)) << "segment 1";
  EXPECT_TRUE(Around(img, 85, 35, kIcGreen)) << "the closing segment";
  EXPECT_FALSE(Around(img, 85, 35, kIcRed));
  // The current point, (160, 60), has the red square; the first one a green one.
  EXPECT_TRUE(Around(img, 162, 62, kIcRed));
  EXPECT_TRUE(Around(img, 62, 62, kIcGreen));
  EXPECT_FALSE(Around(img, 62, 62, kIcRed));
  // The field's dark grey where no line is; above and left of its corner the canvas.
  EXPECT_EQ(img.pixel(250, 150), kIcField);
  EXPECT_NE(img.pixel(20, 20), kIcField);
}

TEST_F(IContPaintWindow, WithoutPointsOnlyTheFieldIsPainted) {
  const QImage img = Grab();
  EXPECT_EQ(img.pixel(60, 60), kIcField);
  EXPECT_EQ(img.pixel(299, 199), kIcField);
  EXPECT_NE(img.pixel(59, 59), kIcField);
}

TEST_F(IContPaintWindow, TheCentreLinesAndTheRulersAreDrawnOverTheContour) {
  // The field from (60, 60) to (262, 162): its centre lines at x 160 and y 110.
  gViewMapping.Right = gViewMapping.FieldEndX = 262;
  gViewMapping.Bottom = gViewMapping.FieldEndY = 162;
  gViewMapping.FieldOrgX = gViewMapping.FieldOrgY = 60;
  // The first segment runs along y 60 from x 20 to x 160, under the rulers' Y axis.
  Take({{-4000, 0}, {10000, 0}, {5000, 8000}}, 2);
  const QImage img = Grab();
  const TViewMargins margins = MakeViewMargins(View.logicalDpiX(), View.logicalDpiY());
  const QRgb ruler = qRgb(0xF0, 0xF0, 0xC0);
  EXPECT_TRUE(Around(img, 45, 60, kIcGreen));
  EXPECT_EQ(img.pixel(margins.Left - 1, 60), ruler);
  EXPECT_EQ(img.pixel(margins.Left - 1, 150), ruler);
  EXPECT_EQ(img.pixel(200, margins.Top - 1), ruler);
  // The centre lines are dotted in 0xA0F0F0C0 over the field's 0x303030.
  int dots = 0;
  for (int y = 120; y < 160; ++y) dots += Near(img.pixel(160, y), qRgb(168, 168, 138)) ? 1 : 0;
  EXPECT_GE(dots, 5);
  int across = 0;
  for (int x = 170; x < 260; ++x) across += Near(img.pixel(x, 110), qRgb(168, 168, 138)) ? 1 : 0;
  EXPECT_GE(across, 10);
}

}  // namespace

// The 2D work view while the input-contour mode is on, painted offscreen: the dark machine
// field, the contour in light green, the segment that crosses an earlier one in red, and the
// current point's red square.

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

}  // namespace

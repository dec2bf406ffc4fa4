#include "document/vectors/vec_preview.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VecPreviewGeometry, BoundedByTheViewScaleOrTheScreen) {
  TVecPreviewGeometry g;
  // 10 mm x 5 mm at 0.01 pixels per unit: 1600 pixels wide, within the screen.
  ASSERT_TRUE(GetVecPreviewGeometry(0, 0, 10000, 5000, 0.01, 1920, 1080, g));
  EXPECT_DOUBLE_EQ(g.Scale, 10000.0 / 1600);
  EXPECT_EQ(g.Width, 1606);
  EXPECT_EQ(g.Height, 806);
  EXPECT_DOUBLE_EQ(g.OffsetX, 3.2);
  // The longer side is the height here, bounded by the screen's height less 50.
  ASSERT_TRUE(GetVecPreviewGeometry(-2060, 1030, 1000, 103000, 1.0, 1920, 1080, g));
  EXPECT_DOUBLE_EQ(g.Scale, 100.0);
  EXPECT_EQ(g.Width, 16);
  EXPECT_EQ(g.Height, 1036);
  EXPECT_DOUBLE_EQ(g.OffsetX, 3.2 + 20.6);
  EXPECT_DOUBLE_EQ(g.OffsetY, 3.2 - 10.3);
  EXPECT_FALSE(GetVecPreviewGeometry(0, 0, 0, 0, 1.0, 1920, 1080, g));
  EXPECT_FALSE(GetVecPreviewGeometry(0, 0, 10, 10, 0.0, 1920, 1080, g));
  EXPECT_FALSE(GetVecPreviewGeometry(0, 0, 10, 10, 1.0, 40, 40, g));
}

TEST(VecPreviewCoverage, MapsToTheSlotsEntries) {
  std::vector<uint8_t> px{0, 1, 63, 64, 191, 255};
  MapVecCoverage(px.data(), px.size(), 2);
  EXPECT_EQ(px, (std::vector<uint8_t>{0, 136, 136, 137, 138, 139}));
}

}  // namespace

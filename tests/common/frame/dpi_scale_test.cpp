/*
 * Checks the sizes derived from the screen's DPI: a stepped scale factor, the pixels of a length
 * in points, and the whole-number scale of toolbar pictures.
 */
#include "common/frame/dpi_scale.h"

#include <gtest/gtest.h>

TEST(DpiScale, ScaleFactorSteps) {
  struct TCase {
    int Dpi;
    double Scale;
  };
  // The steps lie at 140, 190 and 230. The factor stays at 2.5 above that and does not fall below
  // 1.0, even for a DPI of 0.
  const TCase cases[] = {{96, 1.0},  {120, 1.0}, {139, 1.0}, {140, 1.5}, {144, 1.5},
                         {189, 1.5}, {190, 2.0}, {192, 2.0}, {229, 2.0}, {230, 2.5},
                         {240, 2.5}, {480, 2.5}, {0, 1.0}};
  for (const TCase& c : cases) EXPECT_EQ(GetDpiScale(c.Dpi), c.Scale) << c.Dpi;
}

TEST(DpiScale, PointsToPixelsRoundsHalfAwayFromZero) {
  // A point is 1/72 inch, so 150 * 96 / 72 = 200.
  EXPECT_EQ(PointsToPixels(96, 150), 200);
  EXPECT_EQ(PointsToPixels(96, 50), 67);  // 66.67
  EXPECT_EQ(PointsToPixels(72, 14), 14);
  EXPECT_EQ(PointsToPixels(96, 1.5), 2);    // exactly 2
  EXPECT_EQ(PointsToPixels(144, 0.25), 1);  // 0.5 rounds up
  EXPECT_EQ(PointsToPixels(144, -0.25), -1);
  EXPECT_EQ(PointsToPixels(96, 0), 0);
}

TEST(DpiScale, ToolbarPicturesDoubleWithBigIconsOrFromTheFactorTwo) {
  struct TCase {
    double Factor;
    bool BigIcons;
    int Scale;
  };
  const TCase cases[] = {{1.0, false, 1}, {1.5, false, 1}, {2.0, false, 2}, {2.5, false, 2},
                         {1.0, true, 2},  {1.5, true, 2},  {2.0, true, 2},  {2.5, true, 2}};
  for (const TCase& c : cases) {
    EXPECT_EQ(GetToolbarImageScale(c.Factor, c.BigIcons), c.Scale) << c.Factor << " " << c.BigIcons;
  }
}

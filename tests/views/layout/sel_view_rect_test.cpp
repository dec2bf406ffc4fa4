#include "views/layout/sel_view_rect.h"

#include <gtest/gtest.h>

TEST(WorkRegionViewRect, EdgesFromTheWorkOriginRoundedAndNormalised) {
  TViewMapping m;
  m.Left = 100;
  m.Top = 50;
  m.Scale = 1.0 / 32000;
  struct {
    int32_t OrgX, OrgY;
    TRect Region;
    TRect Want;
  } cases[] = {
      {0, 0, {800000, 640000, 2400000, 1920000}, {125, 70, 175, 110}},
      // Drawn from the bottom right: the same rectangle.
      {0, 0, {2400000, 1920000, 800000, 640000}, {125, 70, 175, 110}},
      // Half a pixel rounds away from zero, on both sides of the origin.
      {0, 0, {16000, -16000, 48000, 16000}, {101, 49, 102, 51}},
      // The field starts at a work origin below zero (the input-contour field).
      {-32000000, -32000000, {0, 0, 32000, 32000}, {1100, 1050, 1101, 1051}},
  };
  for (const auto& c : cases) {
    m.WorkOrgX = c.OrgX;
    m.WorkOrgY = c.OrgY;
    TRect out{};
    ASSERT_TRUE(WorkRegionViewRect(m, c.Region, out));
    EXPECT_EQ(out, c.Want) << c.Region.left << "," << c.Region.top;
  }
  TRect untouched{1, 2, 3, 4};
  for (const TRect empty : {TRect{0, 0, 0, 0}, TRect{800000, 640000, 800000, 1920000}, TRect{5, 9, 300, 9}}) {
    EXPECT_FALSE(WorkRegionViewRect(m, empty, untouched));
    EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
  }
}

TEST(LayerSelViewRect, PicturePixelsTimesTheStepAndFrameScaleFromTheLayersPlace) {
  TViewMapping m;
  m.Left = 100;
  m.Top = 50;
  m.Scale = 1.0 / 32000;
  struct {
    TRect Sel;
    int32_t X, Y;
    double Step, F;
    TRect Want;
    // The pixel's height when it differs from its width (a cylinder's surface).
    double StepY = 0;
  } cases[] = {
      // 0.1 mm pixels: 100 pixels are 10 mm, 5 view pixels.
      {{0, 0, 100, 200}, 0, 0, 1600, 1.0, {100, 50, 105, 60}},
      {{100, 200, 0, 0}, 0, 0, 1600, 1.0, {100, 50, 105, 60}},
      // Placed at (32 mm, 64 mm): 16 and 32 pixels further.
      {{0, 0, 100, 200}, 512000, 1024000, 1600, 1.0, {116, 82, 121, 92}},
      // In the image frame at scale 2 the picture is twice as large.
      {{0, 0, 100, 200}, 0, 0, 1600, 2.0, {100, 50, 110, 70}},
      // Rows three times as high as the pixels are wide.
      {{0, 0, 100, 200}, 0, 0, 1600, 1.0, {100, 50, 105, 80}, 4800},
  };
  for (const auto& c : cases) {
    TRect out{};
    ASSERT_TRUE(LayerSelViewRect(m, c.Sel, c.X, c.Y, c.Step, c.StepY > 0 ? c.StepY : c.Step, c.F, out));
    EXPECT_EQ(out, c.Want) << c.X << " f " << c.F;
  }
  TRect untouched{1, 2, 3, 4};
  EXPECT_FALSE(LayerSelViewRect(m, {5, 5, 5, 80}, 0, 0, 1600, 1600, 1.0, untouched));
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
}

// A picture lies on the workpiece only when all of it does, edges touching included.
TEST(PictureInsideWorkpiece, AllOfThePictureOnTheWorkpiece) {
  struct {
    int64_t X, Y, W, H;
    bool Inside;
  } cases[] = {
      {0, 0, 1000, 2000, true},      // the whole workpiece
      {100, 200, 900, 1800, true},   // touching the far edges
      {101, 0, 900, 100, false},     // past the right edge
      {0, 1, 100, 2000, false},      // past the bottom edge
      {-1, 0, 100, 100, false},      // left of the workpiece
      {0, -16000, 100, 100, false},  // above it
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPictureInsideWorkpiece(c.X, c.Y, c.W, c.H, 1000, 2000), c.Inside)
        << c.X << ", " << c.Y;
}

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

/*
 * Checks the arrows and edges that MakeAxesScene builds from a box, given as its size and then its
 * lowest corner.
 */
#include "views/gl/axes_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(AxesGeometry, ArrowsFromTheBoxCornerAlongEachAxis) {
  const TSceneBox box{{120.0, 90.0, 0.0}, {10.0, 20.0, 5.0}};
  const TAxesScene s = MakeAxesScene(box, true, true, 0.5f, 5.0, false);
  // The box's diagonal, sqrt(120 * 120 + 90 * 90) = 150, sets the scale, so an arrow is 12 * 150 /
  // 150 = 12 long.
  const double u = 150.0 / 150;
  ASSERT_EQ(s.Arrows.size(), 4u);
  const TPoint3 corner{10.0, 20.0, 5.0};
  for (const TAxisArrow& a : s.Arrows) EXPECT_EQ(a.Tail, corner);
  EXPECT_EQ(s.Arrows[0].Tip, (TPoint3{10.0, 20.0, 5.0 + 12 * u}));
  EXPECT_EQ(s.Arrows[2].Tip, (TPoint3{10.0, 20.0 + 12 * u, 5.0}));  // red, Y
  EXPECT_GT(s.Arrows[2].Color.R, 0.7f);
  EXPECT_EQ(s.Arrows[3].Tip, (TPoint3{10.0 + 12 * u, 20.0, 5.0}));  // blue, X
  EXPECT_GT(s.Arrows[3].Color.B, 0.7f);
  // A flat box is its bottom rectangle alone.
  EXPECT_EQ(s.BoxEdges.size(), 4u);
  EXPECT_FLOAT_EQ(s.BoxColor.A, 0.6f);
}

// The dotted rectangle appears only when the box stays clear of zero height: from -8 with a height
// of 4 it ends at -4, while a height of 8 reaches 0.
TEST(AxesGeometry, BoxEdgesAndTheDottedZeroPlane) {
  const TSceneBox box{{10.0, 10.0, 4.0}, {0.0, 0.0, -8.0}};
  EXPECT_EQ(MakeAxesScene(box, true, false, 1.0f, 0.0, false).BoxEdges.size(), 12u);
  EXPECT_TRUE(MakeAxesScene(box, true, false, 1.0f, 0.0, false).Arrows.empty());
  EXPECT_EQ(MakeAxesScene(box, true, false, 1.0f, 0.0, true).DottedEdges.size(), 4u);
  const TSceneBox touching{{10.0, 10.0, 8.0}, {0.0, 0.0, -8.0}};
  EXPECT_TRUE(MakeAxesScene(touching, true, false, 1.0f, 0.0, true).DottedEdges.empty());
  EXPECT_TRUE(MakeAxesScene(box, false, false, 1.0f, 0.0, true).BoxEdges.empty());
}

}  // namespace

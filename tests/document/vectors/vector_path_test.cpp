/*
 * Checks the geometry of vector paths by itself: bounds, the shift to the first point, the six
 * transforms and the normalizing that follows them. The transforms work about the origin, so the
 * paths given to them start there; NormalizeVecPath moves the first point to the origin and takes
 * the bounds again. The later tests chain these steps to show that neither opposite turns nor
 * normalizing displace a drawing.
 */
#include "document/vectors/vector_path.h"

#include <gtest/gtest.h>

namespace {

TVecPath MakeVecPath(std::vector<TPointF> pts, std::vector<uint8_t> types) {
  TVecPath p;
  p.points = std::move(pts);
  p.types = std::move(types);
  return p;
}

TEST(VectorPath, BoundsIncludeBezierControlPoints) {
  // The curve's control points reach far beyond the end points.
  const TVecPath p = MakeVecPath({{0, 0}, {-50, 200}, {150, -30}, {100, 0}}, {0, 3, 3, 3});
  // The rectangle is x, y, width, height: x runs from -50 to 150 and y from -30 to 200.
  EXPECT_EQ(GetVecPathBounds(p), (TRectF{-50, -30, 200, 230}));
  EXPECT_EQ(GetVecPathBounds(TVecPath{}), TRectF{});
}

TEST(VectorPath, ShiftToOrigin) {
  TVecPath p = MakeVecPath({{10, -20}, {30, 5}}, {0, 1});
  TPointF first{-1, -1};
  ShiftVecPathToOrigin(p, &first);
  EXPECT_EQ(first, (TPointF{10, -20}));
  EXPECT_EQ(p.points, (std::vector<TPointF>{{0, 0}, {20, 25}}));

  // Within 0.0001 of the origin: reported, not moved.
  TVecPath near = MakeVecPath({{0.00005f, -0.00008f}, {7, 7}}, {0, 1});
  const TVecPath before = near;
  ShiftVecPathToOrigin(near, &first);
  EXPECT_EQ(first, (TPointF{0.00005f, -0.00008f}));
  EXPECT_EQ(near, before);

  TVecPath empty;
  // An empty path has no first point, so the caller's value must survive.
  first = {3, 4};
  ShiftVecPathToOrigin(empty, &first);
  EXPECT_EQ(first, (TPointF{3, 4}));
  EXPECT_TRUE(empty.points.empty());
}

TEST(VectorPath, TransformKinds) {
  struct Case {
    int kind;
    TPointF expected;
  };
  // (x, y) = (3, 5) relative to the first point at the origin; scale factors 2 and -0.5.
  const Case cases[] = {{0, {6, -2.5f}}, {1, {5, -3}}, {2, {-5, 3}},
                        {3, {-3, -5}},   {4, {-3, 5}}, {5, {3, -5}}};
  // Only kind 0 uses the scale factors. Kinds 1 and 2 are opposite quarter turns: 1 takes (3, 5)
  // to (5, -3), and 2 would take that back to (3, 5).
  for (const Case& c : cases) {
    TVecPath p = MakeVecPath({{0, 0}, {3, 5}}, {0, 1});
    ASSERT_TRUE(TransformVecPath(p, 2, -0.5f, c.kind)) << c.kind;
    EXPECT_EQ(p.points[0], (TPointF{0, 0})) << c.kind;
    EXPECT_EQ(p.points[1], c.expected) << c.kind;
  }
  for (int kind : {6, -1}) {
    TVecPath p = MakeVecPath({{0, 0}, {3, 5}}, {0, 1});
    const TVecPath before = p;
    EXPECT_FALSE(TransformVecPath(p, 2, 2, kind));
    EXPECT_EQ(p, before);
  }
}

TEST(VectorPath, QuarterTurnsBackAndForthKeepPathAndPlacement) {
  TVecPath p = MakeVecPath({{0, 0}, {120.5f, 40}, {-10, 300}, {80, 80}, {90, -15}, {0, 0}},
                        {0, 1, 3, 3, 3, 0x81});
  TRectF bounds = GetVecPathBounds(p);
  const TVecPath original = p;
  const TRectF originalBounds = bounds;
  ASSERT_TRUE(TransformVecPath(p, 1, 1, 1));
  NormalizeVecPath(p, bounds);
  // The turn swaps the sides: the bounds go from 130.5 by 315 to 315 by 130.5.
  EXPECT_NE(bounds, originalBounds);
  ASSERT_TRUE(TransformVecPath(p, 1, 1, 2));
  NormalizeVecPath(p, bounds);
  ASSERT_EQ(p.points.size(), original.points.size());
  for (size_t i = 0; i < p.points.size(); ++i) {
    EXPECT_NEAR(p.points[i].x, original.points[i].x, 1e-3);
    EXPECT_NEAR(p.points[i].y, original.points[i].y, 1e-3);
  }
  EXPECT_EQ(p.types, original.types);
  EXPECT_EQ(bounds, originalBounds);
}

TEST(VectorPath, NormalizingMovesNothingOnTheWorkpiece) {
  // A point lies at position / 16 + p - bounds top-left; shifting the path and recomputing its
  // bounds leaves every point where it was.
  TVecPath p = MakeVecPath({{40, 60}, {10, 90}, {70, 20}}, {0, 1, 1});
  TRectF bounds = GetVecPathBounds(p);
  const float posX = 1600.0f / 16, posY = 3200.0f / 16;
  std::vector<TPointF> placed;
  for (const TPointF& q : p.points) placed.push_back({posX + q.x - bounds.x, posY + q.y - bounds.y});
  // For the first point, x is 100 + 40 - 10 = 130 before; afterwards the point is at 0 and
  // bounds.x is 10 - 40 = -30, so 100 + 0 + 30 = 130 again.
  NormalizeVecPath(p, bounds);
  EXPECT_EQ(p.points[0], (TPointF{0, 0}));
  for (size_t i = 0; i < p.points.size(); ++i) {
    EXPECT_EQ((TPointF{posX + p.points[i].x - bounds.x, posY + p.points[i].y - bounds.y}),
              placed[i]);
  }
}

}  // namespace

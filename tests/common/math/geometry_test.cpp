#include "common/math/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(Geometry, PointsCompareByBothCoordinates) {
  EXPECT_TRUE((Txy{3, -4} == Txy{3, -4}));
  EXPECT_TRUE((Txy{3, -4} != Txy{3, 4}));
  EXPECT_TRUE((Txy{3, -4} != Txy{-3, -4}));
}

TEST(Geometry, GetVectorAngleRunsFromPlusXTowardsPlusY) {
  struct TCase {
    int Dx, Dy;
    double Angle;
  };
  const TCase cases[] = {{1, 0, 0},
                         {0, 1, kPi / 2},
                         {-1, 0, kPi},
                         {0, -1, 3 * kPi / 2},
                         {5, -5, 7 * kPi / 4},
                         {-2147483647 - 1, 0, kPi}};
  for (const TCase& c : cases) {
    double a = -1;
    EXPECT_TRUE(GetVectorAngle(c.Dx, c.Dy, a, false)) << c.Dx << "," << c.Dy;
    EXPECT_NEAR(a, c.Angle, 1e-12) << c.Dx << "," << c.Dy;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
  }
  double a = -1;
  EXPECT_TRUE(GetVectorAngle(1, 1, a, true));
  EXPECT_NEAR(a, 45, 1e-12);
  EXPECT_FALSE(GetVectorAngle(0, 0, a, true));
  EXPECT_EQ(a, 0);
}

TEST(Geometry, VectorAngleAgreesOnEveryOctant) {
  for (int deg = 0; deg < 360; deg += 15) {
    const double r = deg * kPi / 180;
    const double x = 3 * std::cos(r), y = 3 * std::sin(r);
    EXPECT_NEAR(VectorAngle(x, y, -1), r, 1e-9) << deg;
    EXPECT_NEAR(VectorAngle(x, y, 3), r, 1e-9) << deg;
  }
  EXPECT_EQ(VectorAngle(0, 0, -1), 0);
  EXPECT_EQ(VectorAngle(0, 0, 0), 0);
  // A given length a little short of the true one does not leave the cosine's range.
  EXPECT_NEAR(VectorAngle(-2, 0.5, 1.9), kPi - std::asin(0.5 / 1.9), 1e-12);
  EXPECT_NEAR(VectorAngle(2, 2, 1.9), 0, 1e-12);
  EXPECT_NEAR(VectorAngle(-2, 2, 1.9), kPi, 1e-12);
}

TEST(Geometry, NormalizeAngle360) {
  EXPECT_EQ(NormalizeAngle360(0), 0);
  EXPECT_EQ(NormalizeAngle360(360), 0);
  EXPECT_EQ(NormalizeAngle360(725), 5);
  EXPECT_EQ(NormalizeAngle360(-90), 270);
  EXPECT_EQ(NormalizeAngle360(-720), 0);
  const double tiny = NormalizeAngle360(-1e-20);
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 360);
}

TEST(Geometry, DistPointToSegment3D) {
  const TPoint3d a{0, 0, 0}, b{10, 0, 0};
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({5, 3, 4}, a, b), 5);   // foot inside
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({-3, 4, 0}, a, b), 5);  // nearer to a
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({13, 0, 4}, a, b), 5);  // nearer to b
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({5, 3, 4}, b, a), 5);   // either direction
  // A segment shorter than 0.01 counts as its start.
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({3, 4, 0}, a, {0.005, 0.005, 0}), 5);
  EXPECT_DOUBLE_EQ(DistPointToSegment3D({1, 1, 1}, {1, 2, 3}, {1, 2, 3}), std::sqrt(5.0));
}

TEST(Geometry, SnapToGridMovesToTheNextGridValue) {
  struct TCase {
    double A;
    bool UseA, Up;
    double Value, B, Result;
  };
  const TCase cases[] = {
      {0.5, true, true, 1.0, 0.5, 1.5},  // on the grid: one step on
      {0.5, true, true, 1.2, 0.5, 1.5},  // the nearest multiple lies behind
      {0.5, true, true, 1.3, 0.5, 2.0},  // the nearest multiple is too close ahead
      {0.5, true, false, 1.0, 0.5, 0.5},
      {0.5, true, false, 1.3, 0.5, 1.0},
      {0.5, true, false, 1.2, 0.5, 0.5},
      {0.5, true, true, -1.3, 0.5, -1.0},  // rounding half away from zero on the negative side
      {10, false, true, 123, 100, 200},    // step b, half of the smaller step is 5
      {10, true, true, 123, 100, 130},
      {10, true, true, 126, 100, 140},        // 130 lies only 4 ahead
      {10, true, true, 127, 4, 130},          // 130 lies 3 ahead, more than half of 4
      {0.000001, true, true, 1.23, 1, 1.23},  // a step too small leaves the value
      {0, true, false, 1.23, 1, 1.23},
  };
  for (const TCase& c : cases) {
    EXPECT_NEAR(SnapToGrid(c.A, c.UseA, c.Up, c.Value, c.B), c.Result, 1e-12)
        << c.A << " " << c.UseA << " " << c.Up << " " << c.Value << " " << c.B;
  }
}

TEST(Geometry, SegIntersectTakesTheRoundedLineCrossingWithinBothBoxes) {
  struct TCase {
    const char* What;
    Txy A, B, C, D;
    bool Crosses;
    Txy P;  // expected p; for parallel lines the value p had before
  };
  const Txy kUntouched{-7, -7};
  const TCase cases[] = {
      {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
      {"a shared end point", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
      {"a shared start, reversed", {3, 4}, {9, 1}, {-5, 9}, {3, 4}, true, {3, 4}},
      {"a T touching the other's inside", {0, 0}, {10, 0}, {4, 0}, {4, 6}, true, {4, 0}},
      {"lines crossing beyond one segment", {0, 0}, {10, 0}, {20, -5}, {20, 5}, false, {20, 0}},
      {"lines crossing beyond both", {0, 0}, {1, 1}, {5, 0}, {4, 1}, false, {3, 3}},
      {"parallel apart", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false, kUntouched},
      {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, kUntouched},
      {"a segment of no length", {0, 0}, {10, 10}, {5, 5}, {5, 5}, false, kUntouched},
      {"halves round away from zero", {0, 0}, {1, 0}, {-1, 1}, {0, -1}, false, {-1, 0}},
      {"half up inside", {0, 0}, {3, 0}, {1, 1}, {2, -1}, true, {2, 0}},
      {"far coordinates",
       {-2000000000, -2000000000},
       {2000000000, 2000000000},
       {-2000000000, 2000000000},
       {2000000000, -2000000000},
       true,
       {0, 0}},
  };
  for (const TCase& c : cases) {
    Txy p = kUntouched;
    EXPECT_EQ(SegIntersect(c.A, c.B, c.C, c.D, p), c.Crosses) << c.What;
    EXPECT_EQ(p, c.P) << c.What << ": " << p.x << "," << p.y;
    // The answer does not depend on which segment comes first or which way either runs.
    Txy q = kUntouched;
    EXPECT_EQ(SegIntersect(c.D, c.C, c.B, c.A, q), c.Crosses) << c.What << " swapped";
    if (c.Crosses) {
      EXPECT_EQ(q, c.P) << c.What << " swapped";
    }
  }
}

TEST(Geometry, ClipSegToRectKeepsThePartStrictlyInside) {
  const TRect r{0, 0, 100, 50};
  struct TCase {
    Txy A, B;
    bool Kept;
    Txy First, Second;
  };
  const TCase cases[] = {
      // Wholly inside: the segment itself.
      {{10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
      // Across both side edges: the two crossings, left first.
      {{-50, 20}, {150, 30}, true, {0, 22}, {100, 27}},
      // From outside on the left to inside: the crossing, then the inner end.
      {{-10, 10}, {10, 30}, true, {0, 20}, {10, 30}},
      // From inside out through the bottom: the crossing, then the inner end.
      {{50, 40}, {50, 80}, true, {50, 50}, {50, 40}},
      // Beyond one edge at both ends.
      {{-10, 10}, {-5, 40}, false, {}, {}},
      {{10, 60}, {90, 70}, false, {}, {}},
      // Lying on the left edge counts as outside.
      {{0, 10}, {0, 40}, false, {}, {}},
      // Outside past a corner, crossing no edge within the rectangle's range.
      {{-10, 5}, {5, -10}, false, {}, {}},
  };
  for (const TCase& c : cases) {
    Txy first{-1, -1}, second{-1, -1};
    EXPECT_EQ(ClipSegToRect(c.A, c.B, r, first, second), c.Kept)
        << c.A.x << "," << c.A.y << " " << c.B.x << "," << c.B.y;
    if (!c.Kept) continue;
    EXPECT_EQ(first, c.First) << c.A.x << "," << c.A.y;
    EXPECT_EQ(second, c.Second) << c.A.x << "," << c.A.y;
  }
}

TEST(Geometry, LineAtAGivenCoordinate) {
  struct TCase {
    const char* What;
    TLine L;
    double At;
    bool HasX, HasY;
    double X, Y;  // x at y = At, y at x = At
  };
  const TCase cases[] = {
      {"a slanted line x - 2y + 4 = 0", {1, -2, 4}, 3, true, true, 2, 3.5},
      {"a horizontal line y = 5", {0, 1, -5}, 3, false, true, 0, 5},
      {"a vertical line x = 7", {1, 0, -7}, 3, true, false, 7, 0},
      {"just within the tolerance", {0.0001, 1, 0}, 3, false, true, 0, -0.0003},
      {"just past the tolerance", {0.0002, -0.0002, 0}, 3, true, true, 3, 3},
  };
  for (const TCase& c : cases) {
    double x = -99, y = -99;
    EXPECT_EQ(LineXAtY(c.L, c.At, x), c.HasX) << c.What;
    EXPECT_EQ(LineYAtX(c.L, c.At, y), c.HasY) << c.What;
    EXPECT_NEAR(x, c.HasX ? c.X : -99, 1e-9) << c.What;
    EXPECT_NEAR(y, c.HasY ? c.Y : -99, 1e-9) << c.What;
  }
}

TEST(Geometry, LineCrossRoundsTheCrossingOfTwoLines) {
  struct TCase {
    const char* What;
    TLine L1, L2;
    bool Crosses;
    Txy P;  // for parallel lines the value p had before
  };
  const Txy kUntouched{-7, -7};
  const TCase cases[] = {
      {"the axes", {1, 0, 0}, {0, 1, 0}, true, {0, 0}},
      {"x = 3 and y = -4", {1, 0, -3}, {0, 1, 4}, true, {3, -4}},
      {"diagonals through (1.5, 1.5)", {1, -1, 0}, {1, 1, -3}, true, {2, 2}},
      {"halves round away from zero", {1, 0, 2.5}, {0, 1, 0.5}, true, {-3, -1}},
      {"parallel apart", {1, -1, 0}, {2, -2, 5}, false, kUntouched},
      {"the same line", {0, 1, -5}, {0, 3, -15}, false, kUntouched},
  };
  for (const TCase& c : cases) {
    Txy p = kUntouched;
    EXPECT_EQ(LineCross(c.L1, c.L2, p), c.Crosses) << c.What;
    EXPECT_EQ(p, c.P) << c.What << ": " << p.x << "," << p.y;
    Txy q = kUntouched;
    EXPECT_EQ(LineCross(c.L2, c.L1, q), c.Crosses) << c.What << " swapped";
    EXPECT_EQ(q, c.P) << c.What << " swapped";
  }
}

TEST(Geometry, SegIntersectFKeepsTheCrossingUnrounded) {
  struct TCase {
    const char* What;
    TPointF A, B, C, D;
    bool Crosses;
    TPointF P;  // for parallel lines the value p had before
  };
  const TPointF kUntouched{-7, -7};
  const TCase cases[] = {
      {"an X at a half", {0, 0}, {3, 0}, {1.5f, -1}, {1.5f, 1}, true, {1.5f, 0}},
      {"a shared end point", {0, 0}, {2.5f, 0}, {2.5f, 0}, {2.5f, 4}, true, {2.5f, 0}},
      {"lines crossing beyond one segment",
       {0, 0},
       {1, 0},
       {1.25f, -1},
       {1.25f, 1},
       false,
       {1.25f, 0}},
      {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, kUntouched},
  };
  for (const TCase& c : cases) {
    TPointF p = kUntouched;
    EXPECT_EQ(SegIntersectF(c.A, c.B, c.C, c.D, p), c.Crosses) << c.What;
    EXPECT_EQ(p, c.P) << c.What << ": " << p.x << "," << p.y;
  }
}

/*
 * Checks spline evaluation, the sampling of a spline into a polyline, and the buffer that receives
 * the sampled points. DeBoorPoint is compared with a closed-form cubic, and that same cubic then
 * serves as the reference for SampleSpline's output. SampleSpline reports through a callback that
 * can append, replace or remove the last point, so a collector replays those actions and counts
 * the invalid ones. AddSplinePoint is tested with the same action codes on the global toolpath's
 * Points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "toolpath/commands/sample_spline.h"
#include "toolpath/model/toolpath.h"

namespace {

// Four control points of degree 3 need 4 + 3 + 1 = 8 knots. With four equal knots at each end
// there is a single span from 0 to 1, where the spline equals the Bezier curve of its control
// points.
const std::vector<double> kBezierKnots = {0, 0, 0, 0, 1, 1, 1, 1};

// Weighs the points with the cubic Bernstein polynomials, independently of the knot recursion
// under test. Needs four points, and z is left at 0.
TSplinePoint Bezier(const std::vector<TSplinePoint>& p, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y, 0};
}

// Projects q onto the line through a and b and clamps the foot to the segment. For q (15, 4) and a
// segment from (0, 0) to (10, 0), t is 1.5, clamped to 1, and the distance is that from (5, 4) to
// the origin. A segment of no length takes t = 0, which avoids dividing by zero.
double SegmentDistance(const TSplinePoint& q, const TSplinePoint& a, const TSplinePoint& b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? ((q.x - a.x) * vx + (q.y - a.y) * vy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(q.x - (a.x + t * vx), q.y - (a.y + t * vy));
}

// An empty line gives infinity, so a less-than check on it fails. A single point has no segment
// and is measured directly.
double PolylineDistance(const TSplinePoint& q, const std::vector<TSplinePoint>& line) {
  double best = std::numeric_limits<double>::infinity();
  if (line.size() == 1) return std::hypot(q.x - line[0].x, q.y - line[0].y);
  for (size_t i = 1; i < line.size(); ++i)
    best = std::min(best, SegmentDistance(q, line[i - 1], line[i]));
  return best;
}

// Collects the callback's points as the toolpath's buffer does, and notes misuse.
struct TCollector {
  std::vector<TSplinePoint> Points;
  int Misuse = 0;
  // Action 0 appends, 1 replaces the last point and 2 removes it, ignoring the pointer. A null
  // point for 0 or 1, a replace or remove on an empty list, or another action counts as misuse.
  // The lambda holds this collector's address, so the collector must outlive it.
  TSplinePointFn Fn() {
    return [this](const TSplinePoint* p, int action) {
      if (action == 0 && p) {
        Points.push_back(*p);
      } else if (action == 1 && p && !Points.empty()) {
        Points.back() = *p;
      } else if (action == 2 && !Points.empty()) {
        Points.pop_back();
      } else {
        ++Misuse;
      }
    };
  }
};

TEST(TpGenDeBoor, ClampedCubicIsTheBezier) {
  const std::vector<TSplinePoint> p = {{0, 0, 0}, {100, 300, 0}, {400, -200, 0}, {500, 50, 0}};
  // The last argument of DeBoorPoint is the knot span, here 3 for knots 0 to 1. The values stop
  // just short of 1, the span's upper end.
  for (double t : {0.0, 0.1, 0.25, 0.5, 0.77, 0.999999}) {
    const TSplinePoint d = DeBoorPoint(p, kBezierKnots, 3, t, 3);
    const TSplinePoint b = Bezier(p, t);
    EXPECT_NEAR(d.x, b.x, 1e-9) << t;
    EXPECT_NEAR(d.y, b.y, 1e-9) << t;
  }
  // At level 0 nothing is blended: the control point with the given index comes back exactly,
  // whatever t is.
  const TSplinePoint p2 = DeBoorPoint(p, kBezierKnots, 0, 0.5, 2);
  EXPECT_EQ(p2.x, 400);
  EXPECT_EQ(p2.y, -200);
}

TEST(TpGenDeBoor, TwoSpansOfAQuadratic) {
  // Knots 0 0 0 1 2 2 2, four control points: the curve passes the first and last.
  const std::vector<TSplinePoint> p = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}};
  const std::vector<double> u = {0, 0, 0, 1, 2, 2, 2};
  // Span 2 covers t from 0 to 1 and span 3 from 1 to 2, so the inner knot is evaluated in span 3.
  // There points 1 and 2 weigh (1 - 0) / (2 - 0) = 1/2 each, giving x = (10 + 20) / 2 = 15.
  const TSplinePoint a = DeBoorPoint(p, u, 2, 0, 2);
  const TSplinePoint b = DeBoorPoint(p, u, 2, 2 - 1e-12, 3);
  const TSplinePoint m = DeBoorPoint(p, u, 2, 1, 3);
  EXPECT_NEAR(a.x, 0, 1e-9);
  EXPECT_NEAR(b.x, 30, 1e-9);
  EXPECT_NEAR(b.y, 10, 1e-9);
  // At the inner knot, the middle of the middle leg.
  EXPECT_NEAR(m.x, 15, 1e-9);
  EXPECT_NEAR(m.y, 5, 1e-9);
}

TEST(TpGenSampleSpline, StraightCurveGivesItsTwoEnds) {
  // The points are unevenly spaced on one line, so the curve's speed varies but its direction does
  // not, and everything between the ends must be merged away.
  const std::vector<TSplinePoint> p = {{0, 0, 0}, {100, 100, 0}, {700, 700, 0}, {1000, 1000, 0}};
  TCollector c;
  SampleSpline(p, kBezierKnots, c.Fn(), 10, 3, 8);
  EXPECT_EQ(c.Misuse, 0);
  ASSERT_EQ(c.Points.size(), 2u);
  EXPECT_EQ(c.Points[0].x, 0);
  EXPECT_NEAR(c.Points[1].x, 1000, 0.01);
  EXPECT_NEAR(c.Points[1].y, 1000, 0.01);
}

struct TCurveCase {
  std::vector<TSplinePoint> P;
  double Tolerance;
};

class TpGenSampleCurve : public ::testing::TestWithParam<TCurveCase> {};

// The polyline stays within the tolerance of the curve both ways, and merges straight runs.
TEST_P(TpGenSampleCurve, PolylineFollowsTheCurve) {
  const TCurveCase& c = GetParam();
  TCollector col;
  SampleSpline(c.P, kBezierKnots, col.Fn(), c.Tolerance, 3, 8);
  EXPECT_EQ(col.Misuse, 0);
  ASSERT_GE(col.Points.size(), 2u);
  EXPECT_EQ(col.Points.front().x, c.P[0].x);
  EXPECT_EQ(col.Points.front().y, c.P[0].y);
  // The last point need not be the exact end of the curve, only less than one tolerance from it.
  EXPECT_LT(std::hypot(col.Points.back().x - c.P[3].x, col.Points.back().y - c.P[3].y),
            c.Tolerance);
  // Measures from the curve to the polyline at 2001 parameters and allows twice the tolerance.
  for (int k = 0; k <= 2000; ++k) {
    const TSplinePoint q = Bezier(c.P, k / 2000.0);
    EXPECT_LT(PolylineDistance(q, col.Points), 2 * c.Tolerance) << "t " << k / 2000.0;
  }
  double length = 0;
  for (int k = 1; k <= 2000; ++k) {
    const TSplinePoint a = Bezier(c.P, (k - 1) / 2000.0), b = Bezier(c.P, k / 2000.0);
    length += std::hypot(b.x - a.x, b.y - a.y);
  }
  // Far fewer points than chords of one tolerance each.
  EXPECT_LT(static_cast<double>(col.Points.size()), length / c.Tolerance / 2 + 3);
}

// The second curve turns back in X and crosses itself; the third has small coordinates and a
// tolerance below 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, TpGenSampleCurve,
    ::testing::Values(
        TCurveCase{{{0, 0, 0}, {0, 16000, 0}, {16000, 16000, 0}, {16000, 0, 0}}, 200},
        TCurveCase{{{0, 0, 0}, {50000, 80000, 0}, {-30000, 80000, 0}, {20000, 0, 0}}, 200},
        TCurveCase{{{-5, 3, 0}, {10, -4, 0}, {20, 8, 0}, {30, 0, 0}}, 0.05},
        // An S with a long straight middle.
        TCurveCase{{{0, 0, 0}, {100000, 0, 0}, {0, 10000, 0}, {100000, 10000, 0}}, 100}));

TEST(TpGenSampleSpline, CurveShorterThanTheToleranceGivesItsStart) {
  const std::vector<TSplinePoint> p = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  TCollector c;
  SampleSpline(p, kBezierKnots, c.Fn(), 10, 3, 8);
  EXPECT_EQ(c.Misuse, 0);
  ASSERT_EQ(c.Points.size(), 1u);
  EXPECT_EQ(c.Points[0].x, 0);
}

// KnotCount is separate from U so that a case can claim more knots than it supplies.
struct TMalformedCase {
  std::vector<TSplinePoint> P;
  std::vector<double> U;
  double Tolerance;
  int Degree;
  int KnotCount;
};

class TpGenSampleMalformed : public ::testing::TestWithParam<TMalformedCase> {};

// Splines of a drawing file that break the rules end without a crash, in finite points.
TEST_P(TpGenSampleMalformed, EndsWithFinitePoints) {
  const TMalformedCase& c = GetParam();
  TCollector col;
  SampleSpline(c.P, c.U, col.Fn(), c.Tolerance, c.Degree, c.KnotCount);
  EXPECT_EQ(col.Misuse, 0);
  // The cap of 1048576 points matters for the tiny tolerance. No points at all is also accepted.
  EXPECT_LE(col.Points.size(), size_t{1} << 20);
  for (const TSplinePoint& q : col.Points) {
    EXPECT_TRUE(std::isfinite(q.x));
    EXPECT_TRUE(std::isfinite(q.y));
  }
}

const std::vector<TSplinePoint> kFour = {{0, 0, 0}, {10, 20, 0}, {30, -5, 0}, {40, 10, 0}};

// NaN needs its own row because every ordered comparison with it is false, so a plain check for
// zero or less would let it through. Degree 5 would need six control points, and nine knots at
// degree 3 would need five, where kFour has four.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TpGenSampleMalformed,
    ::testing::Values(
        TMalformedCase{{}, {0, 0, 0, 0, 1, 1, 1, 1}, 1, 3, 8},           // no control points
        TMalformedCase{kFour, {}, 1, 3, 0},                              // no knots
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1}, 1, 3, 8},              // fewer knots than said
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 0, 3, 8},        // no tolerance
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, -1, 3, 8},
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, std::nan(""), 3, 8},
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 1, -2, 8},       // negative degree
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 1, 5, 8},        // too few points
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 1, 40, 8},       // absurd degree
        TMalformedCase{kFour, {0, 1, 2, 3, 4, 5, 6, 7}, 1, 3, 8},        // not clamped
        TMalformedCase{kFour, {0, 0, 0, 0, 0, 0, 0, 0}, 1, 3, 8},        // one knot value
        TMalformedCase{kFour, {1, 1, 1, 1, 0, 0, 0, 0}, 1, 3, 8},        // falling knots
        TMalformedCase{kFour, {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1}, 1, 3, 9},  // a jump
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 1e-12, 3, 8},    // a tiny tolerance
        TMalformedCase{kFour, {0, 0, 0, 0, 1, 1, 1, 1}, 1, 3, 2}));      // two knots

// ---- The toolpath's point buffer ----

TEST(TpGenSplinePoints, AppendReplaceRemove) {
  // The buffer belongs to the global toolpath, so it is emptied first.
  std::vector<Txy>& pts = gToolpath.Points;
  pts.clear();
  const TSplinePoint a{2.5, -2.5, 0}, b{2.4, -2.6, 0}, c{7, 8, 0};
  AddSplinePoint(&a, 0);
  AddSplinePoint(&b, 0);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0], (Txy{3, -3}));  // halves away from zero
  EXPECT_EQ(pts[1], (Txy{2, -3}));
  AddSplinePoint(&c, 1);
  EXPECT_EQ(pts[1], (Txy{7, 8}));
  // Removal reads no point, so null is passed.
  AddSplinePoint(nullptr, 2);
  AddSplinePoint(nullptr, 2);
  EXPECT_TRUE(pts.empty());
  // On an empty buffer both remove and replace do nothing, where the collector above would count
  // misuse.
  AddSplinePoint(nullptr, 2);  // nothing left to remove
  AddSplinePoint(&c, 1);       // nothing to replace
  EXPECT_TRUE(pts.empty());
}

}  // namespace

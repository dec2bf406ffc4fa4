/*
 * Answers plane and space questions about angles, distances, grid steps, crossings and clipping.
 * Both segment tests get the crossing from SegCrossFraction as a fraction along the first segment
 * and then check it against the segments' boxes. Clipping instead works edge by edge, with
 * ClipSide choosing the edges that are crossed and ClipCrossing finding the points. No function
 * keeps state between calls.
 */
#include "common/math/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/math/rounding.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegPerRad = 57.29577951308232;

double Dist(const TPoint3d& p, const TPoint3d& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                   (p.z - q.z) * (p.z - q.z));
}

bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

template <class P>
bool InSegmentBox(const P& p, const P& a, const P& b) {
  // The bounds are included, so the box of a horizontal or vertical segment, which has no height
  // or width, can still hold a point.
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// Where segment ab crosses the line through c and d, as the fraction t along ab; false when the
// two are parallel. Every difference is taken in double: integer ones could overflow at the
// int32 ends. Measured from a, a crossing at a shared end point comes out exact: t is 0 or 1.
template <class P>
bool SegCrossFraction(const P& a, const P& b, const P& c, const P& d, double& t) {
  const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
  const double cdx = double(d.x) - c.x, cdy = double(d.y) - c.y;
  const double det = abx * cdy - aby * cdx;
  // Also true for a segment of no length. With integer points det is a whole number, so only 0 is
  // rejected; with floats this is a real tolerance.
  if (std::fabs(det) <= 0.0001) return false;
  const double acx = double(c.x) - a.x, acy = double(c.y) - a.y;
  // For a (0, 0), b (10, 0), c (4, -2), d (4, 2), det is 40 and t = 16 / 40 = 0.4, which puts the
  // crossing at x = 4.
  t = (acx * cdy - acy * cdx) / det;
  return true;
}

}  // namespace

bool GetVectorAngle(int32_t dx, int32_t dy, double& angle, bool degrees) {
  angle = 0;
  if (dx == 0 && dy == 0) return false;
  double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  if (a < 0) a += kTwoPi;
  // Keeps the range half open should the sum round up to a full turn.
  if (a >= kTwoPi) a = 0;
  angle = degrees ? a * kDegPerRad : a;
  return true;
}

double VectorAngle(double x, double y, double length) {
  if (length < 0) length = std::hypot(x, y);
  if (length == 0) return 0;
  double a;
  // The inverse functions lose precision near ±1, so the smaller component is used. The clamp
  // keeps a length slightly too short from giving NaN.
  if (std::fabs(y) >= std::fabs(x)) {
    a = std::acos(std::clamp(x / length, -1.0, 1.0));
    if (y < 0) a = kTwoPi - a;
  } else {
    a = std::asin(std::clamp(y / length, -1.0, 1.0));
    if (x < 0) a = std::numbers::pi - a;
  }
  // Only the sine branch gets here below zero: x > 0 with y < 0, the fourth quadrant.
  if (a < 0) a += kTwoPi;
  if (a > kTwoPi) a -= kTwoPi;
  return a;
}

double NormalizeAngle360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  // A tiny negative remainder plus 360 can round to exactly 360, which must become 0. An ordinary
  // case: -30 gives 330.
  return r >= 360.0 ? 0.0 : r;
}

double DistPointToSegment3D(const TPoint3d& p, const TPoint3d& a, const TPoint3d& b) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double len2 = ux * ux + uy * uy + uz * uz;
  // A segment of almost no length would make the division below meaningless.
  if (len2 <= 0.0001) return Dist(p, a);
  const double t = ((p.x - a.x) * ux + (p.y - a.y) * uy + (p.z - a.z) * uz) / len2;
  const TPoint3d f{a.x + t * ux, a.y + t * uy, a.z + t * uz};
  // t is not clamped, so the box test tells whether the foot lies on the segment. For a (0, 0, 0)
  // and b (10, 0, 0), the point (3, 4, 0) has its foot at x = 3 and distance 4; (13, 4, 0) has it
  // at x = 13, outside, and takes the distance 5 to b.
  if (Between(f.x, a.x, b.x) && Between(f.y, a.y, b.y) && Between(f.z, a.z, b.z)) return Dist(p, f);
  return std::min(Dist(p, a), Dist(p, b));
}

double SnapToGrid(double a, bool useA, bool upward, double value, double b) {
  const double step = useA ? a : b;
  if (step < 0.00001) return value;
  double r = std::round(value / step) * step;
  const double ahead = upward ? r - value : value - r;
  // With both steps 10 and upward set, 12 rounds to 10, which is behind, and becomes 20; 17 rounds
  // to 20, only 3 ahead, and becomes 30.
  if (ahead <= std::min(a, b) / 2) r += upward ? step : -step;
  return r;
}

bool SegIntersect(const Txy& a, const Txy& b, const Txy& c, const Txy& d, Txy& p) {
  double t = 0;
  if (!SegCrossFraction(a, b, c, d, t)) return false;
  p = Txy{RoundToInt(a.x + t * (double(b.x) - a.x)), RoundToInt(a.y + t * (double(b.y) - a.y))};
  // The point already lies on both lines, so the box tests are enough to place it on both
  // segments.
  return InSegmentBox(p, a, b) && InSegmentBox(p, c, d);
}

namespace {

// +1 on the inner side of edge e (0 left, 1 right, 2 top, 3 bottom), else -1.
int ClipSide(const Txy& p, const TRect& r, int e) {
  switch (e) {
    case 0: return p.x > r.left ? 1 : -1;
    case 1: return p.x < r.right ? 1 : -1;
    case 2: return p.y > r.top ? 1 : -1;
    default: return p.y < r.bottom ? 1 : -1;
  }
}

// Where a-b meets the line of edge e, in integers; false when that lies on or beyond the other
// two edges.
bool ClipCrossing(const Txy& a, const Txy& b, const TRect& r, int e, Txy& p) {
  // Differences of int32 coordinates can exceed int32, hence 64 bits. The caller asks only about
  // an edge whose sides differ for a and b, so the divisor dx or dy is not zero.
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  if (e < 2) {
    const int32_t x = e == 0 ? r.left : r.right;
    p = {x, static_cast<int32_t>(a.y + dy * (int64_t(x) - a.x) / dx)};
    return p.y > r.top && p.y < r.bottom;
  }
  const int32_t y = e == 2 ? r.top : r.bottom;
  p = {static_cast<int32_t>(a.x + dx * (int64_t(y) - a.y) / dy), y};
  return p.x > r.left && p.x < r.right;
}

}  // namespace

bool ClipSegToRect(const Txy& a, const Txy& b, const TRect& r, Txy& first, Txy& second) {
  int found = 0;
  bool aInside = true, bInside = true;
  for (int e = 0; e < 4; ++e) {
    const int sa = ClipSide(a, r, e), sb = ClipSide(b, r, e);
    // Both ends beyond the same edge: no part can be inside.
    if (sa < 0 && sb < 0) return false;
    aInside = aInside && sa > 0;
    bInside = bInside && sb > 0;
    if (sa == sb) continue;
    Txy p;
    // The edge's line is crossed outside the rectangle's side, so another edge may still give the
    // entry point.
    if (!ClipCrossing(a, b, r, e, p)) continue;
    if (found++ == 0) {
      first = p;
    } else {
      second = p;
      return true;
    }
  }
  if (found == 0) {
    if (!aInside || !bInside) return false;
    first = a;
    second = b;
    return true;
  }
  // In the rectangle 0, 0, 10, 10, the segment (5, 5) to (15, 5) gives first = (10, 5) and second
  // = (5, 5): the result need not run from a to b.
  second = aInside ? a : b;
  return true;
}

bool LineXAtY(const TLine& line, double y, double& x) {
  if (std::fabs(line.a) <= 0.0001) return false;
  x = -(line.b * y + line.c) / line.a;
  return true;
}

bool LineYAtX(const TLine& line, double x, double& y) {
  if (std::fabs(line.b) <= 0.0001) return false;
  y = -(line.a * x + line.c) / line.b;
  return true;
}

bool LineCross(const TLine& l1, const TLine& l2, Txy& p) {
  // Cramer's rule: x - 3 = 0 and y - 4 = 0 give det = -1 and the point (3, 4).
  const double det = l2.a * l1.b - l1.a * l2.b;
  if (std::fabs(det) <= 0.0001) return false;
  p = Txy{RoundToInt(-(l2.c * l1.b - l1.c * l2.b) / det),
          RoundToInt(-(l1.c * l2.a - l2.c * l1.a) / det)};
  return true;
}

bool SegIntersectF(const TPointF& a, const TPointF& b, const TPointF& c, const TPointF& d,
                   TPointF& p) {
  double t = 0;
  if (!SegCrossFraction(a, b, c, d, t)) return false;
  // Computed in double and narrowed last; the box tests see the narrowed point.
  p = TPointF{static_cast<float>(a.x + t * (double(b.x) - a.x)),
              static_cast<float>(a.y + t * (double(b.y) - a.y))};
  return InSegmentBox(p, a, b) && InSegmentBox(p, c, d);
}

/*
 * Converts an arc to cubic curves by unrolling the end angle in the direction of motion, cutting
 * the sweep into at most four pieces and placing two handles for each. Work is done relative to
 * the centre, which ArcPoint adds back.
 */
#include "document/drawing/arc_beziers.h"

#include <cmath>
#include <numbers>

#include "common/math/arc_geometry.h"

namespace {

constexpr double kArcPi = std::numbers::pi;
constexpr int kArcMaxPieces = 4;

TPointF ArcPoint(double cx, double cy, double dx, double dy) {
  return {static_cast<float>(cx + dx), static_cast<float>(cy + dy)};
}

}  // namespace

int ArcToBeziers(int motion, const std::array<double, 2>& start, const std::array<double, 2>& end,
                 const std::array<double, 2>& centre, std::array<TPointF, 13>& points) {
  const double cx = centre[0], cy = centre[1];
  const double a0 = VecAngle2Pi(start[0] - cx, start[1] - cy);
  double a1 = VecAngle2Pi(end[0] - cx, end[1] - cy);
  if (start == end && std::fabs(a1 - a0) < kArcPi) return 0;
  // From 270 to 0 degrees, motion 2 raises the end to 360 and sweeps 90 forwards.
  if (motion == 2) {
    if (a1 < a0) a1 += 2 * kArcPi;
  } else if (a1 > a0) {
    a1 -= 2 * kArcPi;
  }
  const double dir = a1 >= a0 ? 1 : -1;
  const double r = std::hypot(start[0] - cx, start[1] - cy);
  double remaining = std::fabs(a1 - a0);
  double angle = a0;
  double ax = start[0] - cx, ay = start[1] - cy;
  points[0] = ArcPoint(cx, cy, ax, ay);
  int count = 1;
  for (int piece = 1; piece <= kArcMaxPieces; ++piece) {
    // Quarter circles; a rest of at most 30 degrees more than a quarter is halved instead.
    const bool last = piece == kArcMaxPieces || remaining <= kArcPi / 2;
    // A sweep of 200 degrees gives 90, 55 and 55, so 10 points; four pieces fill all 13.
    const double sweep = last ? remaining : remaining > kArcPi * 2 / 3 ? kArcPi / 2 : remaining / 2;
    remaining -= sweep;
    angle += dir * sweep;
    // The last piece takes the given end itself, so rounding or an unequal end radius leaves no
    // gap.
    const double bx = last ? end[0] - cx : r * std::cos(angle);
    const double by = last ? end[1] - cy : r * std::sin(angle);
    // The handles of the standard cubic approximation of a circular arc.
    const double q1 = ax * ax + ay * ay;
    const double q2 = q1 + ax * bx + ay * by;
    const double cross = ax * by - ay * bx;
    // For a quarter of the unit circle k is about 0.5523. The sign of cross turns the handles with
    // the direction, and a cross near zero puts them on the piece's ends instead of dividing by
    // it.
    const double k =
        std::fabs(cross) > 1e-12 ? 4.0 / 3.0 * (std::sqrt(2 * q1 * q2) - q2) / cross : 0;
    points[static_cast<size_t>(count++)] = ArcPoint(cx, cy, ax - k * ay, ay + k * ax);
    points[static_cast<size_t>(count++)] = ArcPoint(cx, cy, bx + k * by, by - k * bx);
    points[static_cast<size_t>(count++)] = ArcPoint(cx, cy, bx, by);
    ax = bx;
    ay = by;
    if (last) break;
  }
  return count;
}

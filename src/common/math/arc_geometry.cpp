/*
 * Finds an arc's centre by stepping from the chord's midpoint along the chord's normal, and a
 * vector's angle by placing an arctangent in its quadrant. The two functions share no state.
 */
#include "common/math/arc_geometry.h"

#include <cmath>
#include <numbers>

#include "common/math/rounding.h"

void ArcCentreFromRadius(int motion, const int32_t start[2], const int32_t end[2], int32_t& r,
                         int32_t centre[2]) {
  const double cx = static_cast<double>(end[0]) - start[0];
  const double cy = static_cast<double>(end[1]) - start[1];
  const double d = std::sqrt(cx * cx + cy * cy);
  // Coinciding ends give no chord direction and would divide by zero below; r stays as it was.
  if (d <= 0.0001) {
    centre[0] = start[0];
    centre[1] = start[1];
    return;
  }
  const double h2 = std::round(d / 2);
  // A radius too short for the chord: the arc becomes the half circle over it.
  if (d > 2.0 * std::fabs(static_cast<double>(r))) r = RoundToInt(r < 0 ? -h2 : h2);
  const double rr = static_cast<double>(r);
  const double k2 = rr * rr - h2 * h2;
  const double k = k2 < 0 ? 0 : std::sqrt(k2);
  // Motion 2 from (0, 0) to (10, 0) with r = 13 gives k = 12 and centre (5, -12); motion 3 or a
  // negative r gives (5, 12).
  const bool right = (r > 0 && motion == 2) || (r <= 0 && motion == 3);
  const double s = right ? 1.0 : -1.0;
  centre[0] = RoundToInt(start[0] + (cx / 2 + s * k * cy / d));
  centre[1] = RoundToInt(start[1] + (cy / 2 - s * k * cx / d));
}

double VecAngle2Pi(double dx, double dy) {
  constexpr double pi = std::numbers::pi;
  if (dy == 0) return dx < 0 ? pi : 0;
  if (dx == 0) return dy > 0 ? pi / 2 : 3 * pi / 2;
  const double t = std::fabs(std::atan(dy / dx));
  if (dx > 0) return dy > 0 ? t : 2 * pi - t;
  return dy > 0 ? pi - t : pi + t;
}

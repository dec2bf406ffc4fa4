#include "trace/workpiece/stone_ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/math/rounding.h"

namespace {

// How far a chord may stray from the curve, micrometres.
constexpr double kEllipseChordDepth = 50.0;

}  // namespace

bool AppendStoneEllipse(std::vector<Txy>& contour, int32_t a, int32_t b) {
  const double da = a, db = b;
  // The smallest radius of curvature, at the ends of the major axis. A flat ellipse gives 0
  // or NaN here, and both fail the test below.
  const double r = std::min(da * da / db, db * db / da);
  if (!(r > kEllipseChordDepth)) return false;
  // The angle a chord of that depth spans on the circle of radius r sets the count for the
  // whole ellipse, so the flattest stretch is as fine as the sharpest.
  const double theta = std::fabs(std::acos((r - kEllipseChordDepth) / (r + kEllipseChordDepth)));
  const double turn = 2 * std::numbers::pi;
  const int n = std::max(3, 1 + static_cast<int>(std::floor(turn / theta)));
  const double step = turn / n;
  double t = 0;
  for (int i = 0; i < n; ++i, t += step)
    contour.push_back(Txy{a + RoundToInt(da * std::cos(t)), b + RoundToInt(db * std::sin(t))});
  return true;
}

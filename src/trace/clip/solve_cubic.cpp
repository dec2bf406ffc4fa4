/*
 * Solves by closed formulas, picking the degree from the size of the leading coefficients and, for
 * a true cubic, the trigonometric or the cube root form from the sign of D. Only as many entries
 * of roots are written as the result counts.
 */
#include "trace/clip/solve_cubic.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kNearZero = 1e-6;
constexpr double kDoubleRoot = 1e-4;
}  // namespace

int SolveCubic(double a, double b, double c, double d, double roots[3]) {
  if (std::fabs(a) <= kNearZero) {
    if (std::fabs(b) <= kNearZero) {
      if (c == 0) return 0;  // no t at all: the curve runs along the line or never meets it
      roots[0] = -d / c;
      return 1;
    }
    const double disc = c * c - 4 * b * d;
    if (disc < 0) return 0;
    const double s = std::sqrt(disc);
    roots[0] = (-c - s) / (2 * b);
    roots[1] = (s - c) / (2 * b);
    return 2;
  }
  const double p = b / a, q = c / a, r = d / a;
  const double Q = (3 * q - p * p) / 9;
  const double R = (9 * p * q - 27 * r - 2 * p * p * p) / 54;
  const double D = Q * Q * Q + R * R;
  // A negative D implies a negative Q, so both square roots here are real.
  if (D < 0) {
    const double theta = std::acos(R / std::sqrt(-Q * Q * Q));
    const double m = 2 * std::sqrt(-Q);
    roots[0] = m * std::cos(theta / 3) - p / 3;
    roots[1] = m * std::cos((theta + 2 * std::numbers::pi) / 3) - p / 3;
    roots[2] = m * std::cos((theta + 4 * std::numbers::pi) / 3) - p / 3;
    return 3;
  }
  const double sd = std::sqrt(D);
  const double S = std::cbrt(R + sd), T = std::cbrt(R - sd);
  roots[0] = S + T - p / 3;
  // For t³ - 3t + 2, Q = R = -1 and D = 0, so S = T = -1 and the roots are -2, 1, 1.
  if (std::fabs(S - T) <= kDoubleRoot) {
    roots[1] = roots[2] = -p / 3 - (S + T) / 2;
    return 3;
  }
  return 1;
}

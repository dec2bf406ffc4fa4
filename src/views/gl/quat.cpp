/*
 * Does the quaternion arithmetic behind the camera's orientation: building turns from angles or an
 * axis, chaining them by QuatMul, blending two, and converting to a matrix and from there to
 * angles. In a product the right-hand factor turns first, and the matrix turns column vectors.
 */
#include "views/gl/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

double WrapDegrees(double radians) {
  // fmod keeps the sign, so -90 degrees comes out as -90 and is then lifted to 270.
  double d = std::fmod(radians * kDegreesPerRadian, 360.0);
  if (d < 0.0) d += 360.0;
  return d;
}

}  // namespace

TQuat QuatMul(const TQuat& a, const TQuat& b) {
  const double ax = a[0], ay = a[1], az = a[2], aw = a[3];
  const double bx = b[0], by = b[1], bz = b[2], bw = b[3];
  return {aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
          aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz};
}

TQuat QuatNormalized(const TQuat& q) {
  const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (len == 0.0) return q;
  return {q[0] / len, q[1] / len, q[2] / len, q[3] / len};
}

TQuat QuatFromAngles(double ax, double ay, double az) {
  const TQuat qx = QuatNormalized({std::sin(ax / 2), 0.0, 0.0, std::cos(ax / 2)});
  const TQuat qy = QuatNormalized({0.0, std::sin(ay / 2), 0.0, std::cos(ay / 2)});
  const TQuat qz = QuatNormalized({0.0, 0.0, std::sin(az / 2), std::cos(az / 2)});
  return QuatMul(QuatMul(qx, qz), qy);
}

TMatrix4 QuatToMatrix(const TQuat& q) {
  const double x = q[0], y = q[1], z = q[2], w = q[3];
  const double norm = x * x + y * y + z * z + w * w;
  // Dividing by the squared length lets q have other lengths than 1; s = 0 for a tiny q leaves the
  // identity matrix.
  const double s = norm <= 1e-4 ? 0.0 : 2.0 / norm;
  TMatrix4 m{};
  m[0] = 1 - s * (y * y + z * z);
  m[1] = s * (x * y + w * z);
  m[2] = s * (x * z - w * y);
  m[4] = s * (x * y - w * z);
  m[5] = 1 - s * (x * x + z * z);
  m[6] = s * (y * z + w * x);
  m[8] = s * (x * z + w * y);
  m[9] = s * (y * z - w * x);
  m[10] = 1 - s * (x * x + y * y);
  m[15] = 1.0;
  return m;
}

std::array<double, 3> MatrixToViewAngles(const TMatrix4& m) {
  // Element (i, j) of the matrix as a C array of columns.
  auto at = [&m](int i, int j) { return m[static_cast<size_t>(i * 4 + j)]; };
  // Rounding can push the element just past 1, where asin would give NaN; hence the clamp.
  const double y = -std::asin(std::clamp(at(0, 2), -1.0, 1.0));
  const double c = std::cos(y);
  double x = 0.0, z = 0.0;
  if (std::fabs(c) > 1e-4) {
    x = std::atan2(-at(1, 2) / c, at(2, 2) / c);
    z = std::atan2(-at(0, 1) / c, at(0, 0) / c);
  } else {
    // With Y at a right angle, X and Z turn about the same line and cannot be told apart, so X
    // stays 0 and Z takes the whole turn.
    z = std::atan2(at(1, 0), at(1, 1));
  }
  return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

TQuat QuatSlerp(const TQuat& a, const TQuat& b, double t) {
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  double wa = 1.0 - t, wb = t;
  if (1.0 - dot > 0.01) {
    const double angle = std::acos(std::min(std::fabs(dot), 1.0));
    const double s = std::sin(angle);
    if (s > 1e-12) {
      wa = std::sin((1.0 - t) * angle) / s;
      wb = std::sin(t * angle) / s;
      // q and -q are the same orientation; flipping one weight makes the blend go the shorter way
      // round.
      if (dot < 0.0) wa = -wa;
    }
  }
  return QuatNormalized({wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2],
                         wa * a[3] + wb * b[3]});
}

TQuat QuatFromAxisAngle(const std::array<double, 3>& axis, double angle) {
  const double s = std::sin(angle / 2);
  return {axis[0] * s, axis[1] * s, axis[2] * s, std::cos(angle / 2)};
}

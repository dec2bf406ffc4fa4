#pragma once
// Rotation quaternions of the 3D views' camera, components x, y, z, w (the order the camera
// record keeps them in), and the matrices OpenGL takes.

#include <array>

using TQuat = std::array<double, 4>;
// A 4x4 matrix in OpenGL's column order: element (column, row) at column * 4 + row.
using TMatrix4 = std::array<double, 16>;

// The Hamilton product a * b.
TQuat QuatMul(const TQuat& a, const TQuat& b);
// q scaled to length 1; a zero quaternion stays as it is.
TQuat QuatNormalized(const TQuat& q);
// Angles in radians about X, Y and Z, composed as qx * qz * qy.
TQuat QuatFromAngles(double ax, double ay, double az);
// The rotation matrix of q (of any length); a quaternion too short to tell gives no rotation
// block.
TMatrix4 QuatToMatrix(const TQuat& q);
// The angles about X, Y and Z in degrees, each within 0..360, that the rotation matrix shows.
std::array<double, 3> MatrixToViewAngles(const TMatrix4& m);
// The spherical interpolation from a (t = 0) to b (t = 1), normalised; linear where the two
// are almost the same.
TQuat QuatSlerp(const TQuat& a, const TQuat& b, double t);
// The turn about the unit vector axis by the angle (radians).
TQuat QuatFromAxisAngle(const std::array<double, 3>& axis, double angle);

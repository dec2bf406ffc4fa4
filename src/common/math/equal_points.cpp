/*
 * Compares integer points exactly, without tolerance; the span extents fix the coordinate count.
 */
#include "common/math/equal_points.h"

bool EqualXYZ(std::span<const int32_t, 3> a, std::span<const int32_t, 3> b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool EqualXY(std::span<const int32_t, 2> a, std::span<const int32_t, 2> b) {
  return a[0] == b[0] && a[1] == b[1];
}

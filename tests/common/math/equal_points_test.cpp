/*
 * Checks the point comparisons by changing one coordinate at a time: each failing case matches the
 * first point in the rest, so a comparison that skipped x, y or z would wrongly pass it.
 */
#include "common/math/equal_points.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(EqualPoints, EveryCoordinateCounts) {
  const std::array<int32_t, 3> a = {1, -2, INT32_MIN};
  EXPECT_TRUE(EqualXYZ(a, std::array<int32_t, 3>{1, -2, INT32_MIN}));
  EXPECT_FALSE(EqualXYZ(a, std::array<int32_t, 3>{0, -2, INT32_MIN}));
  EXPECT_FALSE(EqualXYZ(a, std::array<int32_t, 3>{1, 2, INT32_MIN}));
  EXPECT_FALSE(EqualXYZ(a, std::array<int32_t, 3>{1, -2, INT32_MAX}));

  const int32_t p[2] = {5, 6};
  const int32_t q[2] = {5, 6};
  const int32_t r[2] = {5, 7};
  const int32_t s[2] = {4, 6};
  EXPECT_TRUE(EqualXY(p, q));
  EXPECT_FALSE(EqualXY(p, r));
  EXPECT_FALSE(EqualXY(p, s));
}

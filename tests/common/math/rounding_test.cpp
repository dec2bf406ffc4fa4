/*
 * Checks that rounding to int sends halves away from zero, turns NaN into 0 and stops at the int
 * ends instead of overflowing, and that narrowing from 64 bits stops at the same ends.
 */
#include "common/math/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(RoundingTest, HalvesGoAwayFromZeroAndEndsSaturate) {
  struct Case {
    double value;
    int rounded;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c :
       {Case{0.5, 1}, Case{-0.5, -1}, Case{1.4999, 1}, Case{2.5, 3}, Case{-2.5, -3}, Case{0.0, 0},
        Case{2147483647.4, INT_MAX}, Case{1e12, INT_MAX}, Case{-1e12, INT_MIN}, Case{inf, INT_MAX},
        Case{-inf, INT_MIN}, Case{nan, 0}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt(c.value), c.rounded);
    // Below 1e7 the cast to float keeps these cases on the same side of a half; NaN and the huge
    // values stay with the double version.
    if (!std::isnan(c.value) && std::abs(c.value) < 1e7) {
      EXPECT_EQ(RoundFloatToInt(static_cast<float>(c.value)), c.rounded);
    }
  }
  EXPECT_EQ(RoundFloatToInt(std::numeric_limits<float>::infinity()), INT_MAX);
  EXPECT_EQ(RoundFloatToInt(-3e9f), INT_MIN);
  EXPECT_EQ(RoundTimes10(12.34), 123);
  EXPECT_EQ(RoundTimes10(0.05), 1);
  EXPECT_EQ(RoundTimes10(-0.05), -1);
}

}  // namespace

TEST(RoundingTest, WideValuesSaturateAtTheIntEnds) {
  EXPECT_EQ(ClampToInt(0), 0);
  EXPECT_EQ(ClampToInt(-5), -5);
  // The sum is formed in 64 bits, because INT_MAX + 1 would overflow int before the call.
  EXPECT_EQ(ClampToInt(int64_t{INT_MAX} + 1), INT_MAX);
  EXPECT_EQ(ClampToInt(int64_t{INT_MIN} - 1), INT_MIN);
  EXPECT_EQ(ClampToInt(INT64_MAX), INT_MAX);
  EXPECT_EQ(ClampToInt(INT64_MIN), INT_MIN);
}

/*
 * Pins how three coordinates are snapped to a step grid: each axis takes its own four-bit code
 * from one packed word, the code widens a basic grid of 4 steps, and halves round away from zero.
 */
#include "common/motion/wpz_step_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(WpzStepGridTest, TheGridIsFourStepsShiftedByTheAxisNibble) {
  EXPECT_EQ(WpzGridSteps(0x0210, 0), 4);
  EXPECT_EQ(WpzGridSteps(0x0210, 1), 8);
  EXPECT_EQ(WpzGridSteps(0x0210, 2), 16);
}

TEST(WpzStepGridTest, ValuesMoveToTheNearerMultipleAHalfAwayFromZero) {
  const struct {
    int HStep;
    int32_t In, Out;
  } cases[] = {{0, 2, 4},   {0, 1, 0},   {0, -2, -4}, {0, -7, -8}, {0, 5, 4},   {0, 6, 8},
               {0, -6, -8}, {0, -5, -4}, {0, 0, 0},   {0, -8, -8}, {1, 12, 16}, {1, 11, 8},
               {1, -12, -16}, {1, 16, 16}};
  for (const auto& c : cases) {
    int32_t p[3] = {c.In, 0, 0};
    SnapToStepGrid3(p, c.HStep);
    EXPECT_EQ(p[0], c.Out) << c.HStep << " " << c.In;
  }
}

TEST(WpzStepGridTest, EachAxisTakesItsOwnNibble) {
  int32_t p[3] = {11, 11, 11};
  SnapToStepGrid3(p, 0x0210);  // grids 4, 8, 16
  EXPECT_EQ(p[0], 12);
  EXPECT_EQ(p[1], 8);
  EXPECT_EQ(p[2], 16);
}

TEST(WpzStepGridTest, TheEndsOfTheRangeStayInside) {
  int32_t p[3] = {INT32_MAX, INT32_MIN, INT32_MAX - 1};
  SnapToStepGrid3(p, 0);
  // 2147483647 and 2147483646 would both round up to 2147483648, which int32_t cannot hold, so
  // they fall back to the last multiple in range, 2147483644.
  EXPECT_EQ(p[0], INT32_MAX - 3);
  EXPECT_EQ(p[1], INT32_MIN);
  EXPECT_EQ(p[2], INT32_MAX - 3);
}

}  // namespace

/*
 * Turns rectangles and points about a given centre, comparing rectangles with worked positions and
 * sizes, and points with other turns of the same point.
 */
#include "document/edits/rotated_positions.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A 6400 x 3200 rectangle at the origin turned about (3200, 4000): its centre (3200, 1600),
// 2400 above the turning centre, goes left, right or below it.
TEST(RotateLyrPos, TheTurnedRectangleKeepsItsCentreAtTheTurnedPlace) {
  // A quarter turn swaps width and height. For 90 the centre lands at (3200 - 2400, 4000) = (800,
  // 4000); less half the new size, 1600 and 3200, that gives (-800, 800). At 45 nothing changes.
  const struct {
    int angle;
    std::array<int32_t, 4> xywh;
  } cases[] = {{90, {-800, 800, 3200, 6400}},
               {-90, {4000, 800, 3200, 6400}},
               {180, {0, 4800, 6400, 3200}},
               {45, {0, 0, 6400, 3200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    int32_t x = 0, y = 0, w = 6400, h = 3200;
    RotateLyrPos(w, h, c.angle, 3200, 4000, x, y);
    EXPECT_EQ((std::array<int32_t, 4>{x, y, w, h}), c.xywh);
  }
}

TEST(RotatePoint, FourQuarterTurnsEitherWayComeBackAndTwoMakeAHalfTurn) {
  for (int angle : {90, -90}) {
    SCOPED_TRACE(angle);
    int32_t x = 123, y = -456;
    RotatePoint(x, y, angle, 1000, 2000);
    RotatePoint(x, y, angle, 1000, 2000);
    int32_t hx = 123, hy = -456;
    RotatePoint(hx, hy, 180, 1000, 2000);
    EXPECT_EQ(x, hx);
    EXPECT_EQ(y, hy);
    RotatePoint(x, y, angle, 1000, 2000);
    RotatePoint(x, y, angle, 1000, 2000);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, -456);
  }
}

}  // namespace

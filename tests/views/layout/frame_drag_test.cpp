/*
 * Checks the arithmetic of moving and resizing layout frames with the mouse. A move turns the
 * mouse travel into whole placement steps within the limits. A resize takes the frame, the press
 * and the current point, and gives a scale and a new origin, with the proportions kept and one
 * corner held still. The press record is also written to, as the first step clears its FirstMove
 * flag.
 */
#include "views/layout/frame_drag.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 50 mm frame at scale 1.
TFrameBox DragTestFrame(int64_t x, int64_t y) {
  TFrameBox f;
  f.X = x;
  f.Y = y;
  // The base size is the size at scale 1, so a resize result's width is Scale * BaseW.
  f.W = f.BaseW = 1600000;
  f.H = f.BaseH = 800000;
  f.Scale = 1.0;
  return f;
}

TFrameResize DragTestPress(int handle, int64_t x, int64_t y) {
  TFrameResize d;
  d.Handle = handle;
  d.PressX = x;
  d.PressY = y;
  return d;
}

constexpr int64_t WP_W = 6400000, WP_H = 9600000;

}  // namespace

TEST(FrameDrag, QuantumAndSmallestSide) {
  EXPECT_EQ(PlacementQuantum(false), 1600);
  EXPECT_EQ(PlacementQuantum(true), 4064);
  EXPECT_EQ(SmallestFrameSide(1600), 16000);
  // The smallest side is a whole number of steps: 10 * 1600 is 16000, while 4064 needs 4 steps,
  // 16256, as 3 would give only 12192.
  EXPECT_EQ(SmallestFrameSide(4064), 16256);
}

TEST(FrameDrag, MoveStaysOnGridAndWithinLimits) {
  struct {
    int64_t dx, dy, x, y;
  } cases[] = {
      {1000, 0, 0, 0},                                       // less than a step: no move
      {1600, -1600, 1600, -1600},
      {3300, 0, 3200, 0},                                    // whole steps toward the point
      {1000000000, 0, PLACEMENT_LIMIT - 1600000, 0},         // stops at the limit less the width
      {0, 1000000000, 0, PLACEMENT_LIMIT - 800000},
      {-1000000000, -1000000000, -PLACEMENT_LIMIT, -PLACEMENT_LIMIT},
  };
  // On the right and bottom the frame's far edge meets the limit, so its size is taken off; on the
  // left and top the origin itself meets it.
  for (const auto& c : cases) {
    int64_t x = 0, y = 0;
    MovedFrameOrigin(DragTestFrame(0, 0), c.dx, c.dy, 1600, x, y);
    EXPECT_EQ(x, c.x) << c.dx;
    EXPECT_EQ(y, c.y) << c.dy;
  }
}

TEST(FrameDrag, ResizeByCornersKeepsTheFixedCorner) {
  const TFrameBox f = DragTestFrame(160000, 160000);
  {
    TFrameResize d = DragTestPress(FH_BOTTOM_RIGHT, f.X + f.W, f.Y + f.H);
    // The mouse goes one more width and height away from the fixed top left corner, which doubles
    // the frame.
    const TFrameResizeResult r = ResizeFrameStep(f, d, f.X + 2 * f.W, f.Y + 2 * f.H, WP_W, WP_H, 1600);
    ASSERT_TRUE(r.Changed);
    EXPECT_DOUBLE_EQ(r.Scale, 2.0);
    EXPECT_EQ(r.X, f.X);
    EXPECT_EQ(r.Y, f.Y);
    EXPECT_FALSE(d.FirstMove);
  }
  {
    // Grabbed 1000 units inside the corner: the grab offset keeps the corner under the mouse.
    TFrameResize d = DragTestPress(FH_TOP_LEFT, f.X + 1000, f.Y + 1000);
    const TFrameResizeResult r = ResizeFrameStep(f, d, f.X + 1000 + f.W / 2, f.Y + 1000 + f.H / 2, WP_W, WP_H, 1600);
    ASSERT_TRUE(r.Changed);
    EXPECT_DOUBLE_EQ(r.Scale, 0.5);
    // The bottom right corner is the fixed one here, so halving the frame moves its origin by half
    // the old size.
    EXPECT_EQ(r.X, f.X + f.W / 2);
    EXPECT_EQ(r.Y, f.Y + f.H / 2);
  }
}

TEST(FrameDrag, TinyScaleChangeChangesNothing) {
  const TFrameBox f = DragTestFrame(0, 0);
  TFrameResize d = DragTestPress(FH_BOTTOM_RIGHT, f.W, f.H);
  // 100 units on 1600000 is a change of about 0.006 percent, too little to count, so the old scale
  // and origin come back.
  const TFrameResizeResult r = ResizeFrameStep(f, d, f.W + 100, f.H + 50, WP_W, WP_H, 1600);
  EXPECT_FALSE(r.Changed);
  EXPECT_DOUBLE_EQ(r.Scale, 1.0);
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 0);
}

TEST(FrameDrag, ResizeKeepsTheSmallestSide) {
  for (int32_t q : {1600, 4064}) {
    const TFrameBox f = DragTestFrame(0, 0);
    TFrameResize d = DragTestPress(FH_BOTTOM_RIGHT, f.W, f.H);
    // Past the fixed corner: the frame keeps its smallest size.
    const TFrameResizeResult r = ResizeFrameStep(f, d, -5000, -5000, WP_W, WP_H, q);
    ASSERT_TRUE(r.Changed) << q;
    // The height is the shorter side and reaches the minimum first: 16000 / 800000 gives a scale
    // of 0.02, with a width of 32000. One unit of tolerance covers rounding.
    EXPECT_NEAR(r.Scale * f.BaseH, static_cast<double>(SmallestFrameSide(q)), 1.0) << q;
  }
}

TEST(FrameDrag, ResizeIsClippedAlongTheDiagonalAtTheLimit) {
  const TFrameBox f = DragTestFrame(0, 0);
  TFrameResize d = DragTestPress(FH_RIGHT, f.W, f.H / 2);
  const TFrameResizeResult r = ResizeFrameStep(f, d, 10 * PLACEMENT_LIMIT, f.H / 2, WP_W, WP_H, 1600);
  ASSERT_TRUE(r.Changed);
  EXPECT_LE(r.Scale * f.BaseW, static_cast<double>(PLACEMENT_LIMIT));
  // The clipped width may fall short of the limit by less than 6400 units, but never exceed it.
  EXPECT_GT(r.Scale * f.BaseW, static_cast<double>(PLACEMENT_LIMIT) - 2 * 3200);
  EXPECT_EQ(r.X, 0);
}

TEST(FrameDrag, EdgeHandlesNearTheFarSideGrowTheOtherWay) {
  struct {
    int handle;
    int64_t x, y;    // frame origin
    int64_t px, py;  // where the mouse goes, relative to the press
    int64_t wantX;
    const char* what;
  } cases[] = {
      // Bottom edge against the right side: the frame grows leftwards.
      {FH_BOTTOM, WP_W - 1600000, 1600000, 0, 800000, WP_W - 3200000, "bottom mirrored"},
      {FH_BOTTOM, 0, 1600000, 0, 800000, 0, "bottom"},
      // The top edge tests the frame's right edge the same way.
      {FH_TOP, WP_W - 1600000, 1600000, 0, -800000, WP_W - 1600000, "top mirrored"},
      {FH_TOP, 1600000, 1600000, 0, -800000, 0, "top"},
  };
  for (const auto& c : cases) {
    const TFrameBox f = DragTestFrame(c.x, c.y);
    // Pressed at the middle of the edge and moved straight up or down, so the height alone sets
    // the scale: 800000 more on 800000 is 2.0, and the width becomes 3200000. The bottom edge
    // normally keeps the left side and the top edge the right side, so 1600000 goes to 0; against
    // the workpiece's right side each keeps the opposite one.
    const int64_t pressX = f.X + f.W / 2;
    const int64_t pressY = c.handle == FH_BOTTOM ? f.Y + f.H : f.Y;
    TFrameResize d = DragTestPress(c.handle, pressX, pressY);
    const TFrameResizeResult r = ResizeFrameStep(f, d, pressX + c.px, pressY + c.py, WP_W, WP_H, 1600);
    ASSERT_TRUE(r.Changed) << c.what;
    EXPECT_DOUBLE_EQ(r.Scale, 2.0) << c.what;
    EXPECT_EQ(r.X, c.wantX) << c.what;
  }
}

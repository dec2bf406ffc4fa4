/*
 * Checks the steps of a selection drag: find the handle under a point, take the reference point of
 * that handle, assign the moved edges, then fit the rectangle to an aspect ratio. A rectangle may
 * be flipped, with left greater than right or top greater than bottom, and its fields are not put
 * in order. The ratio is height over width, 0.5 throughout.
 */
#include "views/tools/sel_handles.h"

#include <gtest/gtest.h>

namespace {

TEST(HitTestSelHandle, FindsTheNineHandlesOfALargeRectangle) {
  const TRect r{100, 100, 200, 160};  // centre (150, 130)
  // Points up to 2 pixels either side of an edge hit its handle here; 4 pixels inside is the
  // interior, and 3 past the right or bottom edge misses.
  struct Case {
    TViewPoint pt;
    int handle;
  } cases[] = {
      {{150, 130}, HANDLE_INSIDE},      {{104, 104}, HANDLE_INSIDE},     {{102, 130}, HANDLE_LEFT},
      {{198, 130}, HANDLE_RIGHT},       {{150, 98}, HANDLE_TOP},         {{150, 161}, HANDLE_BOTTOM},
      {{98, 98}, HANDLE_TOP_LEFT},      {{201, 99}, HANDLE_TOP_RIGHT},   {{99, 162}, HANDLE_BOTTOM_LEFT},
      {{202, 162}, HANDLE_BOTTOM_RIGHT}, {{96, 130}, HANDLE_NONE},        {{203, 130}, HANDLE_NONE},
      {{150, 163}, HANDLE_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestSelHandle(r, c.pt), c.handle) << c.pt.x << "," << c.pt.y;
}

TEST(HitTestSelHandle, ASmallRectangleIsHandlesAllOverAndTheDrawnOrderDoesNotMatter) {
  const TRect small{100, 100, 106, 140};  // half width 3: no inside
  // The centre is 3 pixels from both the left and the right edge, and the right handle wins.
  EXPECT_EQ(HitTestSelHandle(small, {103, 120}), HANDLE_RIGHT);
  const TRect flipped{200, 160, 100, 100};
  EXPECT_EQ(HitTestSelHandle(flipped, {150, 130}), HANDLE_INSIDE);
  // With the last argument false the interior does not count as a hit.
  EXPECT_EQ(HitTestSelHandle(flipped, {150, 130}, false), HANDLE_NONE);
}

TEST(HandleRefPoint, IsTheCornerOrEdgeTheHandleDrags) {
  const TRect r{1, 2, 30, 40};
  struct Case {
    int handle;
    TViewPoint ref;
  } cases[] = {{HANDLE_TOP, {1, 2}},          {HANDLE_BOTTOM, {30, 40}},       {HANDLE_LEFT, {1, 2}},
               {HANDLE_RIGHT, {30, 40}},      {HANDLE_TOP_LEFT, {1, 2}},       {HANDLE_TOP_RIGHT, {30, 2}},
               {HANDLE_BOTTOM_LEFT, {1, 40}}, {HANDLE_BOTTOM_RIGHT, {30, 40}}};
  for (const Case& c : cases) EXPECT_EQ(HandleRefPoint(r, c.handle), c.ref) << c.handle;
}

TEST(AssignByHandle, MovesOnlyTheDraggedEdges) {
  // Edges may cross: the bottom handle sets bottom to 7 while top stays 20.
  struct Case {
    int handle;
    TRect expected;
  } cases[] = {{HANDLE_TOP, {10, 7, 50, 60}},          {HANDLE_BOTTOM, {10, 20, 50, 7}},
               {HANDLE_LEFT, {5, 20, 50, 60}},         {HANDLE_RIGHT, {10, 20, 5, 60}},
               {HANDLE_TOP_LEFT, {5, 7, 50, 60}},      {HANDLE_TOP_RIGHT, {10, 7, 5, 60}},
               {HANDLE_BOTTOM_LEFT, {5, 20, 50, 7}},   {HANDLE_BOTTOM_RIGHT, {10, 20, 5, 7}},
               {HANDLE_INSIDE, {10, 20, 50, 60}}};
  for (const Case& c : cases) {
    TRect r{10, 20, 50, 60};
    AssignByHandle(r, c.handle, {5, 7});
    EXPECT_EQ(r, c.expected) << c.handle;
  }
}

TEST(KeepSelAspect, CornerDragsKeepTheRatio) {
  // A corner drag keeps the side that gives the smaller rectangle: 100 × 100 shrinks to 100 × 50,
  // and 100 × 30 to 60 × 30.
  struct Case {
    TRect in;
    int handle;
    bool accepted;
    TRect out;
  } cases[] = {
      {{0, 0, 100, 100}, HANDLE_BOTTOM_RIGHT, true, {0, 0, 100, 50}},
      {{0, 0, 100, 30}, HANDLE_BOTTOM_RIGHT, true, {0, 0, 60, 30}},
      // The top-left handle moves the rectangle's left and top fields, also when it was drawn
      // the other way round (its top then lies below its bottom).
      {{100, 100, 0, 0}, HANDLE_TOP_LEFT, true, {100, 50, 0, 0}},
      {{0, 0, 100, 30}, HANDLE_TOP_LEFT, true, {40, 0, 100, 30}},
      {{0, 0, 0, 30}, HANDLE_BOTTOM_RIGHT, false, {0, 0, 0, 30}},
      // 1 × 1 at 0.5: the height would become 0.
      {{0, 0, 1, 1}, HANDLE_BOTTOM_RIGHT, false, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    TRect r = c.in;
    EXPECT_EQ(KeepSelAspect(r, 0.5, c.handle, {1000, 1000}), c.accepted);
    // A refused rectangle must come back unchanged, so it is compared in both cases.
    EXPECT_EQ(r, c.out) << c.in.right << "x" << c.in.bottom;
  }
}

TEST(KeepSelAspect, EdgeDragsTakeBothSidesAndStayWithinTheLimits) {
  TRect r{0, 0, 100, 100};
  EXPECT_TRUE(KeepSelAspect(r, 0.5, HANDLE_RIGHT, {1000, 1000}));
  // Each side is computed from the other's old length: 100 / 0.5 = 200 wide and 100 × 0.5 = 50
  // high.
  EXPECT_EQ(r, (TRect{0, 0, 200, 50}));
  // The mouse keeps the right edge at 100: the next step settles on 100 × 50.
  r.right = 100;
  EXPECT_TRUE(KeepSelAspect(r, 0.5, HANDLE_RIGHT, {1000, 1000}));
  EXPECT_EQ(r, (TRect{0, 0, 100, 50}));

  TRect wide{900, 0, 1000, 100};
  // The width would become 200 and, counted from left 900, end at 1100, past the limit of 1000, so
  // the rectangle stays as it was.
  EXPECT_FALSE(KeepSelAspect(wide, 0.5, HANDLE_LEFT, {1000, 1000}));
  EXPECT_EQ(wide, (TRect{900, 0, 1000, 100}));
}

}  // namespace

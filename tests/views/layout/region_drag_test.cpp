#include "views/layout/region_drag.h"

#include <gtest/gtest.h>

#include <utility>

#include "views/tools/sel_handles.h"

TEST(RegionDrag, MovesByWholeGridStepsHalvesUp) {
  // One pixel is 3200 work units (two grid steps); at 1/1000 a pixel is 1000 units.
  struct {
    int Pixels;
    double Scale;
    int32_t Want;
  } cases[] = {
      {1, 1.0 / 3200, 3200}, {-1, 1.0 / 3200, -3200}, {0, 1.0 / 3200, 0},
      {1, 1.0 / 1000, 1600},   // 1000 is nearer 1600 than 0
      {4, 1.0 / 200, 1600},    // 800: half a step rounds up
      {-4, 1.0 / 200, 0},      // -800: half a step rounds up, to 0
      {5, 1.0 / 200, 1600},    // 1000
      {3, 0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RegionMoveStep(c.Pixels, c.Scale), c.Want) << c.Pixels << " at " << c.Scale;
}

TEST(RegionDrag, EachHandleTakesItsEdgesAndThePastOppositeEdgeFlips) {
  const TRect r{16000, 32000, 64000, 96000};
  struct {
    int Handle;
    TRect Want;
  } cases[] = {
      {HANDLE_TOP, {16000, 1600, 64000, 96000}},
      {HANDLE_BOTTOM, {16000, 32000, 64000, 1600}},
      {HANDLE_LEFT, {3200, 32000, 64000, 96000}},
      {HANDLE_RIGHT, {16000, 32000, 3200, 96000}},
      {HANDLE_TOP_LEFT, {3200, 1600, 64000, 96000}},
      {HANDLE_TOP_RIGHT, {16000, 1600, 3200, 96000}},
      {HANDLE_BOTTOM_LEFT, {3200, 32000, 64000, 1600}},
      {HANDLE_BOTTOM_RIGHT, {16000, 32000, 3200, 1600}},
  };
  for (const auto& c : cases) {
    TRect want = c.Want;
    // Normalised: an edge taken past the opposite one swaps with it.
    if (want.left > want.right) std::swap(want.left, want.right);
    if (want.top > want.bottom) std::swap(want.top, want.bottom);
    EXPECT_EQ(ResizeRegion(r, c.Handle, 3200, 1600), want) << c.Handle;
  }
  EXPECT_EQ(ResizeRegion(r, HANDLE_INSIDE, 0, 0), r);
}

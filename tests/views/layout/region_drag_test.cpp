#include "views/layout/region_drag.h"

#include <gtest/gtest.h>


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

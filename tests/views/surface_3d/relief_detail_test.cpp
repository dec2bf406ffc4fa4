// How fine the relief pane draws: coarse from the base cell while moving, finer after quick
// coarse frames, the base again at the next move or after an invalidation.

#include "views/surface_3d/relief_detail.h"

#include <gtest/gtest.h>

TEST(ReliefDetail, CoarseFramesStartAtTheBaseAndHalveWhileQuick) {
  struct TStep {
    bool Moving;
    int64_t Ms;  // how long the frame took
    bool Invalidate;  // before the frame
    bool Coarse;
    int32_t MinCell;  // the frame's coarse minimum
  };
  const TStep steps[] = {
      {true, 5, false, true, 16},    // a move begins at the base
      {true, 19, false, true, 8},    // quick frames halve it
      {true, 20, false, true, 4},    // 20 ms is no longer quick
      {true, 3, false, true, 4},
      {true, 3, false, true, 2},
      {true, 3, false, true, 1},
      {true, 3, false, true, 1},     // never below 1
      {false, 900, false, false, 1}, // at rest: fine, the slow frame changes nothing
      {true, 30, false, true, 16},   // the next move starts at the base again
      {true, 30, true, true, 16},    // invalidated during a move: the base again
      {true, 1, false, true, 16},
      {true, 1, false, true, 8},
  };
  TReliefDetail detail;
  int n = 0;
  for (const TStep& s : steps) {
    if (s.Invalidate) detail.Invalidate();
    TReliefMeshPass pass;
    detail.Plan(s.Moving, 16, pass);
    EXPECT_EQ(pass.Coarse, s.Coarse) << "frame " << n;
    if (s.Coarse) {
      EXPECT_EQ(pass.CoarseMinCell, s.MinCell) << "frame " << n;
    }
    detail.Drawn(s.Ms);
    ++n;
  }
}

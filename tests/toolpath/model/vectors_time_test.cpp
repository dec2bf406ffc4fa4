#include <gtest/gtest.h>

#include "support/fake_main_frame.h"
#include "tp_model_fixture.h"

namespace {

using TpModelTime = TTpModelTest;

TEST_F(TpModelTime, NothingToTime) {
  int64_t ms = 5;
  double mm = 5;
  int feed = 5;
  EXPECT_EQ(gToolpath.GetVectorsTime(0, -1, ms, mm, feed), 0);
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(mm, 0);
  EXPECT_EQ(feed, 0);
  SetCmds({TpMove(1, 0, 0, 0)});
  EXPECT_EQ(gToolpath.GetVectorsTime(1, -1, ms, mm, feed), 0);
  EXPECT_EQ(gToolpath.GetVectorsTime(-1, -1, ms, mm, feed), 0);
}

// Moves at the feed in force, rapid moves at the rapid feed; length of all three axes.
TEST_F(TpModelTime, MovesAtTheirFeeds) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  XOptions.StepX = XOptions.StepY = XOptions.StepZ = 160;  // 0.01 mm a step
  XOptions.HStep = 0;
  XOptions.MillVFast = 20000;
  gToolpath.Reset(false, false);
  SetStates({Snap(0, 0, G_NONE, 1, 1), Snap(4, 40, G_NONE, 0, 0)});
  SetCmds({TpSpecial(VCMD_FEED, 0, 100, 0), TpMove(300, 400, 0, 0),  // 5 mm at 1 mm/s
           TpSpecial(VCMD_FEED, 1, 0, 1, true), TpMove(0, 0, -2000, 1, true),  // 20 mm rapid
           TpSpecial(VCMD_M30, 0, 0, 2), TpSpecial(VCMD_LINE, 0, 0, 2)});
  int64_t ms = 0;
  double mm = 0;
  int feed = 0;
  EXPECT_EQ(gToolpath.GetVectorsTime(0, -1, ms, mm, feed), 1);
  EXPECT_EQ(ms, 5000 + 1000);
  EXPECT_DOUBLE_EQ(mm, 25);
  EXPECT_EQ(feed, 1000);
  // A range from the rapid move: the feed in force there is the rapid one.
  EXPECT_EQ(gToolpath.GetVectorsTime(3, 3, ms, mm, feed), 1);
  EXPECT_EQ(ms, 1000);
  EXPECT_EQ(feed, 20000);
  // A last before the first times the first alone.
  EXPECT_EQ(gToolpath.GetVectorsTime(1, 0, ms, mm, feed), 1);
  EXPECT_EQ(ms, 5000);
}

}  // namespace

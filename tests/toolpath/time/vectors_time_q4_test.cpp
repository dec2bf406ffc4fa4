#include <gtest/gtest.h>

#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "vec_time_fixture.h"

namespace {

using VecTimeQ4 = TVecTimeTest;

TEST_F(VecTimeQ4, NothingToTimeLeavesEveryOutputZero) {
  int64_t ms = 5;
  double mm = 5;
  int feed = 5;
  EXPECT_EQ(gToolpath.GetVectorsTime(0, -1, ms, &mm, &feed), 0);
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(mm, 0);
  SetCmds({TpMove(1, 0, 0, 0), TpSpecial(VCMD_M30, 0, 0, 0)});
  ms = 5;
  EXPECT_EQ(gToolpath.GetVectorsTime(2, -1, ms, &mm), 0);
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(gToolpath.GetVectorsTime(-1, -1, ms, &mm), 0);
}

// Commands before the closing M30, the rest an axis needs before it reverses, and what the
// estimate gives: ms, mm, reversal pauses and moves of no time.
struct TQ4Case {
  const char* what;
  std::vector<TVecCmd> cmds;
  int delayMs;
  int64_t ms;
  double mm;
  int pauses;
  int zeroMoves;
};

TEST_F(VecTimeQ4, TimesOfMovesAndReversals) {
  const TVecCmd f1 = TpFeed(1000);
  const std::vector<TQ4Case> cases = {
      {"no feed: every move takes no time", {TpMove(100, 0, 0, 0), TpMove(0, 50, 0, 0)}, 0, 0,
       0, 0, 2},
      {"feed 0", {TpFeed(0), TpMove(100, 0, 0, 0)}, 0, 0, 0, 0, 1},
      {"one move", {f1, TpMove(100, 0, 0, 0)}, 0, 1000, 1, 0, 0},
      {"3-4-5 diagonal", {f1, TpMove(300, 400, 0, 0)}, 0, 5000, 5, 0, 0},
      {"under 1 ms: length but no time", {TpFeed(100000), TpMove(5, 0, 0, 0)}, 0, 0, 0.05, 0,
       0},
      {"all deltas zero", {f1, TpMove(0, 0, 0, 0)}, 0, 0, 0, 0, 1},
      {"immediate reversal: the delay less one step time",
       {f1, TpMove(100, 0, 0, 0), TpMove(-100, 0, 0, 0)}, 100, 2090, 2, 1, 0},
      {"a reversal after a rest as long as the delay",
       {f1, TpMove(100, 0, 0, 0), TpMove(0, 100, 0, 0), TpMove(-100, 0, 0, 0)}, 100, 3000, 3,
       0, 0},
      {"a rest shorter than the delay",
       {f1, TpMove(100, 0, 0, 0), TpMove(0, 5, 0, 0), TpMove(-100, 0, 0, 0)}, 100, 2090,
       2.05, 1, 0},
      {"no delay, no pause", {f1, TpMove(100, 0, 0, 0), TpMove(-100, 0, 0, 0)}, 0, 2000, 2, 0,
       0},
  };
  for (const TQ4Case& c : cases) {
    SCOPED_TRACE(c.what);
    XOptions.VecTimeMoveDelayMs = c.delayMs;
    std::vector<TVecCmd> cmds = c.cmds;
    cmds.push_back(TpSpecial(VCMD_M30, 0, 0, 0));
    SetCmds(cmds);
    int64_t ms = -1;
    double mm = -1;
    ASSERT_EQ(TimeAll(ms, mm), 1);
    EXPECT_EQ(ms, c.ms);
    EXPECT_NEAR(mm, c.mm, 1e-9);
    EXPECT_EQ(gVecTime.NPauses, c.pauses);
    EXPECT_EQ(gVecTime.NZeroMoves, c.zeroMoves);
    EXPECT_EQ(gVecTime.Source, nullptr);
  }
}

TEST_F(VecTimeQ4, AxisLimitsAndOverrideSetTheMoveTime) {
  SetCmds({TpFeed(1000), TpMove(100, 0, 0, 0), TpSpecial(VCMD_M30, 0, 0, 0)});
  int64_t ms = 0;
  double mm = 0;
  XOptions.MillVMax_X = 500;  // 1 mm at 0.5 mm/s is slower than the feed
  ASSERT_EQ(TimeAll(ms, mm), 1);
  EXPECT_EQ(ms, 2000);
  XOptions.MillVMax_X = 400000;
  XOptions.MillVOvrPercent = 200;
  ASSERT_EQ(TimeAll(ms, mm), 1);
  EXPECT_EQ(ms, 500);
  EXPECT_EQ(gVecTime.SpeedPercent, 200);
}

TEST_F(VecTimeQ4, AMoveLongerThanTheIntRangeIsTimedWhole) {
  // 300 mm at 10 micrometres per second under a 1 % override: 3e9 ms a move, past 2^31.
  SetCmds({TpFeed(10), TpMove(30000, 0, 0, 0), TpMove(-30000, 0, 0, 0),
           TpSpecial(VCMD_M30, 0, 0, 0)});
  XOptions.MillVOvrPercent = 1;
  XOptions.VecTimeMoveDelayMs = 40;
  int64_t ms = 0;
  double mm = 0;
  ASSERT_EQ(TimeAll(ms, mm), 1);
  EXPECT_EQ(ms, 6000000000);
  EXPECT_EQ(gVecTime.NPauses, 0) << "a 3e9 ms move rests the axis long enough to reverse";
  EXPECT_DOUBLE_EQ(mm, 600);
}

TEST_F(VecTimeQ4, MaxFeedIsTheHighestFeedCommandAndStartFeedTheOneInForce) {
  TFakeMainFrame frame;
  SetStates({Snap(0, 0, G_NONE, 1, 1), Snap(4, 40, G_NONE, 0, 0)});
  SetCmds({TpFeed(1000, 0), TpMove(100, 0, 0, 0), TpFeed(3000, 1), TpMove(300, 0, 0, 1),
           TpFeed(2000, 2), TpMove(200, 0, 0, 2), TpSpecial(VCMD_M30, 0, 0, 3)});
  int64_t ms = 0;
  double mm = 0;
  int maxFeed = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, ms, &mm, &maxFeed), 1);
  EXPECT_EQ(ms, 3000);
  EXPECT_EQ(maxFeed, 3000);
  // From the second move: the feed in force there, the range's last command alone.
  ASSERT_EQ(gToolpath.GetVectorsTime(3, 3, ms, &mm, &maxFeed), 1);
  EXPECT_EQ(gVecTime.StartFeed, 3000);
  EXPECT_EQ(ms, 1000);
  EXPECT_EQ(maxFeed, 0);
  // A last before the first times the first alone.
  ASSERT_EQ(gToolpath.GetVectorsTime(1, 0, ms, &mm), 1);
  EXPECT_EQ(ms, 1000);
}

// In engraving only X and Y are timed and a vector layer's feed commands carry its material's
// speed and override.
TEST_F(VecTimeQ4, EngravingTimesXAndYAtTheLayersMaterial) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  ResetLayers();
  TMaterial& m = gLayers->GetLyr(1).Material;
  m.VecFeed = 2000;
  m.VecOverride = 50;
  gToolpath.Layer = 1;
  SetCmds({TpFeed(100000), TpMove(300, 400, 5000, 0), TpMove(0, 0, 100, 0),
           TpSpecial(VCMD_M30, 0, 0, 0)});
  int64_t ms = 0;
  double mm = 0;
  int maxFeed = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, ms, &mm, &maxFeed), 1);
  EXPECT_EQ(gVecTime.NAxes, 2);
  EXPECT_DOUBLE_EQ(mm, 5);
  EXPECT_EQ(ms, 5000);  // 5 mm at 2 mm/s and 50 %
  EXPECT_EQ(maxFeed, 2000);
  EXPECT_EQ(gVecTime.NZeroMoves, 1);  // the Z move
  gToolpath.Layer = -1;
  delete gLayers;
  gLayers = nullptr;
}

}  // namespace

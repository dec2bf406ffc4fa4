#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "toolpath/time/vec_planner.h"
#include "vec_time_fixture.h"

namespace {

// The planner's first three stages run by hand over the list, so that the junction speeds can
// be read off the ring: slot 0 is the start segment, slot k the k-th segment.
class PlanJunction : public TVecTimeTest {
 protected:
  void SetUp() override {
    TVecTimeTest::SetUp();
    XOptions.BoardIC = 1;
  }
  // Plans the list's first n segments.
  void Plan(const std::vector<TVecCmd>& cmds, int n) {
    SetCmds(cmds);
    gVecTime.Reset();
    gVecTime.StartFeed = gToolpath.GetFeedAtCmd(0, false);
    gVecTime.NCmds = gToolpath.CmdCount();
    gVecPlanner.FirstCmd = 0;
    gVecPlanner.LastCmd = gVecTime.NCmds - 1;
    gVecPlanner.ErrCode = 0;
    InitVecPlanner(false);
    for (int i = 0; i < n; ++i) {
      ReadVecCmds();
      BuildPlanSegs();
      ASSERT_EQ(PlanNextSeg(), 1) << "segment " << i;
    }
    ASSERT_EQ(gVecPlanner.ErrCode, 0);
  }
  static double V(int k) { return gVecPlanner.Ring[k].EndV; }
  // The speed from which an axis of acceleration a stops within one step.
  static double StepV(int a) { return std::sqrt(a * 160.0 * 1000) * 0.25; }
};

// A lone move from rest to an end starts and ends at the smallest, over its moving axes, of
// max(one-step speed x L / |Len|, MillVStart), capped by the axis limits and its feed.
TEST_F(PlanJunction, LoneMoveStartsAndEndsAtItsStopLimit) {
  struct Case {
    const char* what;
    int dx, dy, feed, vstartX, accY, vmaxX;
    double want;
  };
  const double diag = std::sqrt(5.0);  // |(1000, 2000)| / 1000
  const Case cases[] = {
      {"X alone", 1000, 0, 20000, 1000, 800, 400000, StepV(800)},
      {"X alone, start speed above the step speed", 1000, 0, 20000, 5000, 800, 400000, 5000},
      {"diagonal: the weaker Y decides", 1000, 2000, 20000, 1000, 200, 400000,
       std::min(std::max(StepV(800) * diag, 1000.0), std::max(StepV(200) * diag / 2, 1000.0))},
      {"capped by the feed", 1000, 0, 1500, 1000, 800, 400000, 1500},
      {"capped by the axis limit", -1000, 0, 20000, 1000, 800, 2000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XOptions.MillVStart_X = c.vstartX;
    XOptions.MillAMax_Y = c.accY;
    XOptions.MillVMax_X = c.vmaxX;
    Plan({TpFeed(c.feed), TpMove(c.dx, c.dy, 0, 0), TpSpecial(VCMD_M30, 0, 0, 0)}, 2);
    EXPECT_NEAR(V(0), c.want, 1e-3) << "start";
    EXPECT_NEAR(V(1), c.want, 1e-3) << "end";
    EXPECT_TRUE(gVecPlanner.EndPlanned);
  }
}

TEST_F(PlanJunction, CollinearMovesJoinAtTheLowerTarget) {
  struct Case {
    int feed1, feed2, vmaxX;
    double want;
  };
  for (const Case& c : {Case{20000, 10000, 400000, 10000}, Case{10000, 20000, 400000, 10000},
                        Case{20000, 30000, 8000, 8000}}) {
    XOptions.MillVMax_X = c.vmaxX;
    Plan({TpFeed(c.feed1), TpMove(1000, 0, 0, 0), TpFeed(c.feed2), TpMove(1000, 0, 0, 0),
          TpSpecial(VCMD_M30, 0, 0, 0)},
         3);
    EXPECT_NEAR(V(1), c.want, 1e-6) << c.feed1 << " then " << c.feed2;
  }
}

// X reverses, Y goes on: the junction is X's one-step speed, not below its MillVStart.
TEST_F(PlanJunction, OneAxisReversalLimitsTheJunction) {
  for (const int vstart : {1000, 5000}) {
    XOptions.MillVStart_X = vstart;
    Plan({TpFeed(20000), TpMove(1000, 1000, 0, 0), TpMove(-1000, 1000, 0, 0),
          TpSpecial(VCMD_M30, 0, 0, 0)},
         3);
    EXPECT_NEAR(V(1), std::max(StepV(800), static_cast<double>(vstart)), 1e-3);
    EXPECT_EQ(gVecPlanner.Ring[2].Flags & SEG_NO_SHARED_AXIS, 0);
  }
}

TEST_F(PlanJunction, MovesOfNoStepsMakeNoSegmentAndFeedsOnlyLaterOnes) {
  Plan({TpFeed(20000), TpMove(1000, 0, 0, 0), TpMove(0, 0, 0, 0), TpFeed(5000),
        TpMove(0, 1000, 0, 0), TpSpecial(VCMD_M30, 0, 0, 0)},
       3);
  EXPECT_EQ(gVecPlanner.Ring[1].Cmd, 1);
  EXPECT_EQ(gVecPlanner.Ring[1].Feed, 20000);
  EXPECT_EQ(gVecPlanner.Ring[2].Cmd, 4);
  EXPECT_EQ(gVecPlanner.Ring[2].Feed, 5000);
  EXPECT_TRUE(gVecPlanner.Ring[3].IsStop());
}

// A range that stops before the end of the list is closed by an end command.
TEST_F(PlanJunction, RangeBeforeTheEndIsClosedByAnEnd) {
  SetCmds({TpFeed(20000), TpMove(1000, 0, 0, 0), TpMove(1000, 0, 0, 0), TpMove(1000, 0, 0, 0)});
  int64_t ms = 0;
  double mm = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, 2, ms, &mm), 1);
  EXPECT_NEAR(mm, 20, 1e-6);
  EXPECT_GT(ms, 1000);
}

// However fast the feed and the axes, no speed goes above 500000 um/s.
TEST_F(PlanJunction, NoSpeedAboveTheCeiling) {
  XOptions.MillVMax_X = XOptions.MillVMax_Y = 2000000;
  XOptions.MillAMax_X = XOptions.MillAMax_Y = 20000;
  std::vector<TVecCmd> cmds = {TpFeed(655350)};
  for (int i = 0; i < 30; ++i) cmds.push_back(TpMove(30000, i % 3 == 0 ? 100 : 0, 0, 0));
  cmds.push_back(TpSpecial(VCMD_M30, 0, 0, 0));
  SetCmds(cmds);
  int64_t ms = 0;
  double mm = 0;
  int maxFeed = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, ms, &mm, &maxFeed), 1);
  EXPECT_LE(maxFeed, 500000);
  EXPECT_GT(maxFeed, 400000);
  EXPECT_EQ(gVecPlanner.VMax, 500000);
}

}  // namespace

#include "common/motion/reachable_feed.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"

namespace {

class ReachableFeed : public testing::Test {
 protected:
  ReachableFeed() {
    gToolShiftDiff = {};
    o.StepX = 1600;
    o.HStep = 0x3230;  // X steps whole
    o.LaserType = 0;
    o.LaserVMax = 1000000;
    o.LaserVMaxDiode = 1000000;
  }
  ~ReachableFeed() override { gToolShiftDiff = {}; }
  TOptions o;
};

TEST_F(ReachableFeed, FormulaBeforeTheCap) {
  struct TCase {
    int Accel, Feed;
  };
  // 60 * sqrt(1600 * 49992 * a / 16000), rounded.
  const TCase cases[] = {{100, 42423}, {10, 13415}, {8000, 379443}, {1, 4242}};
  for (const TCase& c : cases) EXPECT_EQ(CalcReachableFeed(c.Accel, o), c.Feed) << c.Accel;
}

TEST_F(ReachableFeed, StepComesFromHStepAndTheToolShift) {
  // 3200 halved by HStep's X code is 1600 again: the same feed.
  o.StepX = 3200;
  o.HStep = 0x3231;
  EXPECT_EQ(CalcReachableFeed(100, o), 42423);
  // 1600 >> 3 = 200 brought back up by a tool word two codes finer: 800.
  o.StepX = 1600;
  o.HStep = 0x3233;
  gToolShiftDiff = {2, 0, 0, 0};
  EXPECT_EQ(CalcReachableFeed(100, o), 29998);
}

TEST_F(ReachableFeed, CappedByTheTopSpeedOfTheRecordsLaser) {
  o.LaserVMax = 30000;
  o.LaserVMaxDiode = 12000;
  o.LaserType = 0;
  EXPECT_EQ(CalcReachableFeed(100, o), 30000);
  EXPECT_EQ(CalcReachableFeed(10, o), 13415);
  o.LaserType = 1;
  EXPECT_EQ(CalcReachableFeed(100, o), 12000);
  EXPECT_EQ(CalcReachableFeed(10, o), 12000);
  EXPECT_EQ(CalcReachableFeed(1, o), 4242);
  // A laser type out of range takes the diode's, the lower, top speed.
  o.LaserType = 2;
  EXPECT_EQ(CalcReachableFeed(100, o), 12000);
}

TEST_F(ReachableFeed, NoAccelerationOrStepReachesNothing) {
  EXPECT_EQ(CalcReachableFeed(0, o), 0);
  EXPECT_EQ(CalcReachableFeed(-100, o), 0);
  o.StepX = 0;
  EXPECT_EQ(CalcReachableFeed(100, o), 0);
  o.StepX = -1600;
  EXPECT_EQ(CalcReachableFeed(100, o), 0);
}

TEST_F(ReachableFeed, AStepTooLongForThirtyTwoBitsStillGivesTheTopSpeed) {
  // 100000 * 49992 does not fit 32 bits; the feed is far above any laser's top speed.
  o.StepX = 100000;
  o.LaserVMax = 30000;
  EXPECT_EQ(CalcReachableFeed(1000, o), 30000);
}

}  // namespace

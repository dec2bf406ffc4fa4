/*
 * Checks the conversion between feed and timer value, the feed limit set by the shortest timer
 * period, and the amplitude scale. The results depend on globals: XOptions, gToolShiftDiff and
 * whether a main frame exists. A TFakeMainFrame counts only while it is in scope, so the place of
 * its declaration decides what a check sees.
 */
#include "common/units/units.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/timer_periods.h"
#include "common/motion/step_dividers.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

class UnitsTest : public UnitsGlobalsTest {};

}  // namespace

TEST_F(UnitsTest, FeedToTimerRawUsesTheBoardClockOfTheMainFrame) {
  // 24000 ticks/ms × 200 × 60 / (1000 × 16) = 18000.
  EXPECT_EQ(FeedToTimerRaw(1000, 200), 18000);
  EXPECT_EQ(FeedToTimerRaw(0, 200), 0);
  EXPECT_EQ(FeedToTimerRaw(-5, 200), 0);
  // It is its own inverse.
  EXPECT_EQ(FeedToTimerRaw(18000, 200), 1000);
  {
    // With a frame, BoardIC 1 selects 25000 ticks per ms: 25000 × 200 × 60 / (1000 × 16) = 18750.
    // The block ends the frame before the last check.
    TFakeMainFrame frame;
    XOptions.BoardIC = 1;
    EXPECT_EQ(FeedToTimerRaw(1000, 200), 18750);
    XOptions.BoardIC = 0;
    EXPECT_EQ(FeedToTimerRaw(1000, 200), 18000);
  }
  // Without a main frame the clock is 24000 whatever XOptions says.
  XOptions.BoardIC = 1;
  EXPECT_EQ(FeedToTimerRaw(1000, 200), 18000);
}

TEST_F(UnitsTest, LimitFeedToAccelLowersToTheShortestPeriodsFeed) {
  TOptions o;
  o.BoardIC = 0;
  o.StepX = 1600;
  o.HStep = 0x3233;  // X code 3: 200 units
  // Family K: 900 ticks shortest; 24000 × 200 × 60 / (900 × 16) = 20000 mm/min.
  int feed = 30000;
  LimitFeedToAccel(feed, o);
  EXPECT_EQ(feed, 20000);
  feed = 19999;
  LimitFeedToAccel(feed, o);
  EXPECT_EQ(feed, 19999);

  // The tool's divider difference widens the step: 800 units give 80000.
  gToolShiftDiff = {2, 0, 0, 0};
  // The start value must lie above the new limit to be lowered. A difference of 2 shifts 200 units
  // to 800, so the limit is 4 × 20000.
  feed = 100000;
  LimitFeedToAccel(feed, o);
  EXPECT_EQ(feed, 80000);

  // Family M: 250 ticks at 25000 per ms; 25000 × 200 × 60 / (250 × 16) = 75000.
  gToolShiftDiff = {0, 0, 0, 0};
  o.BoardIC = 1;
  feed = 100000;
  LimitFeedToAccel(feed, o);
  EXPECT_EQ(feed, 75000);
}

TEST_F(UnitsTest, AmpScaleForLaserAndImpact) {
  SetAmpScale(true);
  EXPECT_EQ(gAmpScale.IsLaser, 1);
  EXPECT_EQ(gAmpScale.Scale, 100);
  EXPECT_EQ(gAmpScale.RawMin, 100);
  EXPECT_EQ(gAmpScale.RawMax, 10000);
  EXPECT_DOUBLE_EQ(gAmpScale.DispMin, 1.0);
  EXPECT_DOUBLE_EQ(gAmpScale.DispMax, 100.0);
  EXPECT_EQ(gAmpScale.Format, "%.2lf");
  EXPECT_EQ(gAmpScale.SnapStep, 10);
  EXPECT_EQ(gAmpScale.PanelStep, 100);

  SetAmpScale(false);
  EXPECT_EQ(gAmpScale.IsLaser, 0);
  EXPECT_EQ(gAmpScale.Scale, 1000);
  EXPECT_EQ(gAmpScale.RawMin, 1000);
  EXPECT_EQ(gAmpScale.RawMax, 11500);
  EXPECT_DOUBLE_EQ(gAmpScale.DispMax, 11.5);
  EXPECT_EQ(gAmpScale.Format, "%.3lf");

  // With a frame, the raw maximum comes from the ZCtl field; the displayed one is raw over scale,
  // 8000 / 1000 = 8.0.
  TFakeMainFrame frame;
  XOptions.ZCtl.Val[ZCTL_AMP_MAX_FIELD] = 8000;
  SetAmpScale(false);
  EXPECT_EQ(gAmpScale.RawMax, 8000);
  EXPECT_DOUBLE_EQ(gAmpScale.DispMax, 8.0);
}

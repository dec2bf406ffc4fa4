#include "common/motion/timer_periods.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

using TimerPeriodsTest = UnitsGlobalsTest;

TEST_F(TimerPeriodsTest, BoardFamiliesHaveTheirClockAndPeriodLimits) {
  struct Case {
    int board, clock, shortest, longest, widthPix, rowBytes;
  };
  for (const Case& c :
       {Case{1, 25000, 250, 2000000, 30000, 3750}, Case{0, 24000, 900, 1920000, 13336, 1667}}) {
    SCOPED_TRACE(c.board);
    EXPECT_EQ(GetTimerClock(c.board), c.clock);
    EXPECT_EQ(GetMinTimerPeriod(c.board), c.shortest);
    EXPECT_EQ(GetMaxTimerPeriod(c.board), c.longest);
    EXPECT_EQ(GetMaxWorkWidthPix(c.board), c.widthPix);
    EXPECT_EQ(GetMaxWorkRowBytes(c.board), c.rowBytes);
    TFakeMainFrame frame;
    XOptions.BoardIC = c.board;
    EXPECT_EQ(GetMainBoardIC(), c.board);
    EXPECT_EQ(MsToTimerTicks(10), 10 * c.clock);
    EXPECT_EQ(GetMaxWorkWidthPix(), c.widthPix);
    EXPECT_EQ(GetMaxWorkRowBytes(), c.rowBytes);
  }
  // Without a main frame the other family holds, whatever the options say.
  XOptions.BoardIC = 1;
  EXPECT_EQ(GetMainBoardIC(), 0);
  EXPECT_EQ(MsToTimerTicks(2), 48000);
  EXPECT_EQ(GetMaxWorkWidthPix(), 13336);
  EXPECT_EQ(MsToTimerTicks(1000000), INT_MAX);
}

TEST_F(TimerPeriodsTest, FeedToTimerPeriodClampsToTheBoardsPeriods) {
  struct Case {
    int board, feed, stepLen, period;
  };
  const Case cases[] = {
      {0, 1000, 200, 18000},  // 24000 × 200 × 60 / (1000 × 16)
      {1, 1000, 200, 18750},
      {0, 1000000, 1600, 900},  // far too fast: the shortest period
      {1, 1000000, 1600, 250},
      {0, 1, 100, 1920000},  // far too slow: the longest period
      {1, 1, 100, 2000000},
      {0, 0, 200, 1920000},  // no feed: the longest period, never the shortest
      {1, -500, 200, 2000000},
      // Single precision: 4976.4999 in double, 4977 in float.
      {0, 3617, 200, 4977},
      {1, 77, 200, 243507},  // 243506.49 in double
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << " " << c.feed << " " << c.stepLen);
    TFakeMainFrame frame;
    XOptions.BoardIC = c.board;
    EXPECT_EQ(FeedToTimerPeriod(c.feed, c.stepLen), c.period);
  }
  // Unclamped, a feed of 0 has no period.
  EXPECT_EQ(FeedToTimerRaw(0, 200), 0);
}

TEST_F(TimerPeriodsTest, PeriodToSpeedClampedKeepsTheFeedBetweenTheLongestAndShortestPeriod) {
  // Family K, step 200: the longest period is a feed of 9 (9.375), the shortest of 20000.
  EXPECT_EQ(PeriodToSpeedClamped(18000, 200), 1000);
  EXPECT_EQ(PeriodToSpeedClamped(100, 200), 20000);
  EXPECT_EQ(PeriodToSpeedClamped(10000000, 200), 9);
  EXPECT_EQ(PeriodToSpeedClamped(0, 200), 9);
  TFakeMainFrame frame;
  XOptions.BoardIC = 1;
  // Family M: 250 ticks are 75000 mm/min.
  EXPECT_EQ(PeriodToSpeedClamped(10, 200), 75000);
}

TEST_F(TimerPeriodsTest, AGivenBoardStandsInForTheMainFramesBoard) {
  TFakeMainFrame frame;
  for (int board : {0, 1}) {
    SCOPED_TRACE(board);
    XOptions.BoardIC = board;
    const int ticks = MsToTimerTicks(20);
    const int period = FeedToTimerPeriod(1000, 200);
    const int speed = PeriodToSpeedClamped(18000, 200);
    const int dotPeriod = SpeedToTimerPeriod(1000, 1600, 800);
    // The main frame's board is now the other one: a given board ignores it.
    XOptions.BoardIC = 1 - board;
    EXPECT_EQ(MsToTimerTicks(20, board), ticks);
    EXPECT_EQ(FeedToTimerPeriod(1000, 200, board), period);
    EXPECT_EQ(PeriodToSpeedClamped(18000, 200, board), speed);
    EXPECT_EQ(SpeedToTimerPeriod(1000, 1600, 800, board), dotPeriod);
    EXPECT_NE(MsToTimerTicks(20), ticks);
  }
}

TEST_F(TimerPeriodsTest, SpeedToTimerPeriodIsSinglePrecision) {
  // round(24000 × c × 10000 / (a × b)); the double results would be 28520 and 23279.
  EXPECT_EQ(SpeedToTimerPeriod(900, 935, 100), 28521);
  EXPECT_EQ(SpeedToTimerPeriod(900, 2291, 200), 23280);
  EXPECT_EQ(SpeedToTimerPeriod(900, 4800, 200), 11111);
  TFakeMainFrame frame;
  XOptions.BoardIC = 1;
  EXPECT_EQ(SpeedToTimerPeriod(250, 4800, 200), 41667);
  // A zero step cannot crash the conversion.
  EXPECT_EQ(SpeedToTimerPeriod(250, 0, 200), INT_MAX);
}

TEST_F(TimerPeriodsTest, FeedsAndFrequenciesConvertWithHalvesAwayFromZero) {
  struct Case {
    int feed, step, freq;
  };
  // freq = feed / (step / 16000 × 60) × 10
  for (const Case& c : {Case{7200, 4800, 4000}, Case{150, 4800, 83}, Case{10801, 4800, 6001},
                        Case{3, 16000, 1}, Case{-3, 16000, -1}, Case{2, 16000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.feed << " " << c.step);
    EXPECT_EQ(FeedToFreq(c.feed, c.step), c.freq);
  }
  // feed = step / 16000 × 60 × freq / 10
  EXPECT_EQ(FreqToFeed(4000, 4800), 7200);
  EXPECT_EQ(FreqToFeed(5, 800), 2);  // 1.5
  EXPECT_EQ(FreqToFeed(-5, 800), -2);
  EXPECT_EQ(FreqToFeed(3, 800), 1);  // 0.9
  EXPECT_EQ(FeedToFreq(0, 0), 0);
}

}  // namespace

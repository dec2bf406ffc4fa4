/*
 * Checks that GetScanTimerPeriod takes its feed from the material for TR_BMP and from the options
 * for TR_SGRID, and turns it into a period for the board in the options passed, not the one in
 * XOptions.
 */
#include "trace/scan_timer_period.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/motion/timer_periods.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/trace_kinds.h"

namespace {

TEST(ScanTimerPeriodTest, FromTheMaterialOrTheProbingFeedOnTheBoardOfTheOptionsGiven) {
  TOptionsGuard guard;
  TFakeMainFrame frame;
  for (int board : {0, 1}) {
    SCOPED_TRACE(board);
    // The options in force name the other board: the options given decide.
    XOptions.BoardIC = 1 - board;
    TOptions o;
    o.BoardIC = board;
    o.StepX = 1600;
    o.HStep = 0x1;  // X motor step 800
    TMaterial m;
    m.F = 1000;
    m.CpStep = 1600;
    EXPECT_EQ(GetScanTimerPeriod(&m, TR_BMP, o), SpeedToTimerPeriod(1000, 1600, 800, board));
    // If both calls gave one period, the check above could not show which options were used.
    EXPECT_NE(GetScanTimerPeriod(&m, TR_BMP, o), SpeedToTimerPeriod(1000, 1600, 800));
    EXPECT_GT(GetScanTimerPeriod(&m, TR_BMP, o), 0);
    m.F = 0;
    EXPECT_EQ(GetScanTimerPeriod(&m, TR_BMP, o), 0);
    EXPECT_EQ(GetScanTimerPeriod(nullptr, TR_BMP, o), 0);

    o.MillScanVxTch = 600;
    o.MillScanVxLaser = 900;
    EXPECT_EQ(GetScanTimerPeriod(nullptr, TR_SGRID, o), FeedToTimerPeriod(600, 800, board));
    o.IsLaserScan = 1;
    // m.F is still 0, so this period has to come from the 900 in the options.
    EXPECT_EQ(GetScanTimerPeriod(&m, TR_SGRID, o), FeedToTimerPeriod(900, 800, board));
    // There is no fallback to MillScanVxTch: a zero laser feed gives 0.
    o.MillScanVxLaser = 0;
    EXPECT_EQ(GetScanTimerPeriod(&m, TR_SGRID, o), 0);
  }
}

}  // namespace

// A relief readied for its scan run, and the relief's figures a scan's record in the work list
// takes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"
#include "surface/relief_scan/relief_log_source.h"

namespace {

class ReliefPrepareScan : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.ScanOpt.SurfIsEllipse = 0;
    XOptions.ScanOpt.MaskImgName.clear();
    XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS;
    // Regions of fewer than 41 cells would be taken as outside.
    gRelief.Columns = 12;
    gRelief.Rows = 5;
    ASSERT_EQ(gRelief.OpenFile(Home.File("runs.kws"), true), 1);
  }
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefPlanner.SetWorkBudget(0);
  }
  // A run as the link stores it: its raw values, then the run queued.
  static void ReceiveRun(int32_t col, int32_t row, const std::vector<int16_t>& raw, int step = 1) {
    for (size_t i = 0; i < raw.size(); ++i)
      gRelief.Height(col + static_cast<int32_t>(i) * step, row) = raw[i];
    gRelief.AddScanPoint(col, row, static_cast<int32_t>(raw.size()) * step);
    gRelief.NMeasured += static_cast<int32_t>(raw.size());
  }
  TOptionsGuard Options;
  TTempHome Home;
};

TEST_F(ReliefPrepareScan, PrepareClearsTheRunsCountsAndMarksAndKeepsTheGrid) {
  gRelief.Height(1, 1) = -50;
  gRelief.MaskAt(2, 2) |= RM_WINDOW | RM_DONE | RM_DETAIL;
  gRelief.ZOffset = -7;
  gRelief.NMeasured = 12;
  gRelief.NPainted = 3;
  gRelief.ListA.push_back({1, 1, 1});
  gRelief.CurList = &gRelief.ListB;
  gRelief.ActCode = ACT_MOVE;
  // The settings changed after the relief was made: its grid stays as its file has it.
  XOptions.ScanOpt.SurfImgWMm = 300;
  XOptions.ScanOpt.VzSurf = 0;
  gRelief.PrepareScan();
  EXPECT_EQ(gRelief.Columns, 12);
  EXPECT_EQ(gRelief.Rows, 5);
  EXPECT_EQ(gRelief.NUnmasked, 60);
  EXPECT_EQ(gRelief.NVoid, 59);
  EXPECT_EQ(gRelief.ZOffset, 0);
  EXPECT_EQ(gRelief.NMeasured, 0);
  EXPECT_EQ(gRelief.NPainted, 0);
  EXPECT_EQ(gRelief.NScanStart, 0);
  EXPECT_TRUE(gRelief.ListA.empty());
  EXPECT_EQ(gRelief.CurList, &gRelief.ListA);
  EXPECT_EQ(gRelief.ActCode, ACT_NULL);
  EXPECT_EQ(gRelief.MaskAt(2, 2), RM_DETAIL);
  EXPECT_EQ(gRelief.CurCol, RELIEF_NO_CELL);
  EXPECT_EQ(gRelief.ZFeedPeriod, 0);
  // 200 mm of the Z motor step, 400 units without a main frame.
  EXPECT_EQ(gRelief.ZTravel, 8000);
  EXPECT_DOUBLE_EQ(gRelief.ZUnit, gRelief.Hdr->StepZ / 16000.0);
  XOptions.ScanOpt.VzSurf = 400;
  gRelief.PrepareScan();
  EXPECT_GT(gRelief.ZFeedPeriod, 0);
}

TEST_F(ReliefPrepareScan, TheWorkListTakesTheReliefsNameAndCounts) {
  gRelief.FileName = Home.File("dome.kws");
  gRelief.PrepareScan();
  ReceiveRun(0, 0, {-4, -5});
  gRelief.NTouches = 3;
  gRelief.SecPerPoint = 0.25;
  const TReliefLogFacts f = ReliefLogFacts();
  EXPECT_EQ(f.Name, "dome.kws");
  EXPECT_EQ(f.NPoints, 60);
  EXPECT_EQ(f.NScanned, 2);
  EXPECT_EQ(f.NTouches, 3);
  EXPECT_DOUBLE_EQ(f.PointTime, 0.25);
  gRelief.CloseFile();
  EXPECT_EQ(ReliefLogFacts().NPoints, 0);
}

}  // namespace

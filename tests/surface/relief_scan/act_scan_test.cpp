// The relief's answers to a relief scan's data requests: scans along a row in pairs with the
// move to the next row or the stop, and the runs queued for painting.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"
#include "surface/relief_scan/relief_scan_services.h"

namespace {

class ReliefActScan : public ::testing::Test {
 protected:
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefPlanner.SetWorkBudget(0);
  }
  void Make(int32_t columns, int32_t rows, int16_t fill) {
    // A new relief is scanned at one step.
    XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS;
    gRelief.Columns = columns;
    gRelief.Rows = rows;
    ASSERT_EQ(gRelief.OpenFile(Home.File("scan.kws"), true), 1);
    for (int64_t k = 0; k < gRelief.CellCount(); ++k) gRelief.Heights[k] = fill;
    gRelief.UpdateStats();
    gReliefPlanner.Forget();
    gReliefPlanner.PrepareScanPlan();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TReliefScanServices Services;
};

TEST_F(ReliefActScan, NothingLeftGivesAnEmptyScanAndTheStop) {
  Make(5, 3, -100);
  uint8_t act = 0;
  TActData data;
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_SCAN);
  EXPECT_EQ(data, TActData{});
  data.X = 99;
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_STOP);
  EXPECT_EQ(data, TActData{});
}

TEST_F(ReliefActScan, WithoutAReliefNothingIsAsked) {
  uint8_t act = 9;
  TActData data;
  data.X = 5;
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_NULL);
  EXPECT_EQ(data, TActData{});
  EXPECT_EQ(Services.GetCursor(), TReliefCursor{});
}

std::vector<std::string> gActScanLog;
void KeepActScanLine(const char* text, bool, bool) { gActScanLog.push_back(text); }

TEST_F(ReliefActScan, ThreeTargetsMakeOneScanOfSevenCellsAndTheMoveBackOnTheNextRow) {
  XOptions.ScanOpt.SurfIsEllipse = 0;
  XOptions.ScanOpt.SurfStepS = 0.5;
  Make(10, 5, -100);
  for (const auto& [c, r] : {std::pair{3, 0}, {7, 0}, {2, 1}}) gRelief.Height(c, r) = 0;
  gRelief.UpdateStats();
  // The log is kept while a main frame exists; X and Y move 100 units a step.
  XOptions.StepX = XOptions.StepY = 100;
  XOptions.HStep = 0;
  TFakeMainFrame frame;
  TOptions logged = XOptions;
  logged.IsLogFile = 1;
  TThreadLogOptions logOn(logged);
  gActScanLog.clear();
  gLogSink = KeepActScanLine;
  const int32_t cell = MmToSteps(0, 0.5), row = MmToSteps(1, 0.5);
  uint8_t act = 0;
  TActData data;
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_SCAN);
  EXPECT_EQ(data.X, 7 * cell);
  EXPECT_EQ(data.Y, 0);
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_MOVE);
  EXPECT_EQ(data.X, -5 * cell);
  EXPECT_EQ(data.Y, row);
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_SCAN);
  EXPECT_EQ(data.X, 0);
  Services.ProcessActScan(act, data);
  EXPECT_EQ(act, ACT_STOP);
  gLogSink = nullptr;
  ASSERT_EQ(cell, 80);
  const std::vector<std::string> expected = {
      "ACT_SCAN: xc =   0->  7 (   3.500 mm /    560 steps); ACT_MOVE: (  7,  0)->(  2,  1), "
      "delta = (x  -2.500, y   0.500) mm, (x  -400, y    80) steps\n",
      "ACT_SCAN: xc =   2->  2 (   0.000 mm /      0 steps); ACT_STOP\n"};
  EXPECT_EQ(gActScanLog, expected);
}

class ReliefActScanBudget : public ReliefActScan, public ::testing::WithParamInterface<int> {};

TEST_P(ReliefActScanBudget, AScanWalksTheGridInPairsAndEndsWithTheStop) {
  XOptions.ScanOpt.SurfIsEllipse = 0;
  Make(40, 30, 0);
  // With a small budget searches stop busy: runs end early and requests go unanswered.
  gReliefPlanner.SetWorkBudget(GetParam());
  const int32_t cellSteps = MmToSteps(0, XOptions.ScanOpt.SurfStepS);
  const int32_t rowSteps = MmToSteps(1, XOptions.ScanOpt.SurfStepS);
  ASSERT_GT(cellSteps, 0);
  int32_t x = 0, y = 0;  // where the machine stands, in steps
  bool stopped = false;
  int unanswered = 0;
  for (int request = 0; request < 100000 && !stopped; ++request) {
    uint8_t act = 0;
    TActData data;
    Services.ProcessActScan(act, data);
    if (act == ACT_NULL) {
      ++unanswered;
      continue;
    }
    ASSERT_EQ(act, ACT_SCAN);
    const TReliefCursor start = Services.GetCursor();
    EXPECT_EQ(start.Col * cellSteps, x);
    EXPECT_EQ(start.Row * rowSteps, y);
    ASSERT_EQ(data.X % cellSteps, 0);
    const int32_t n = data.X / cellSteps;
    // The machine measures every cell it passes, the start cell first.
    for (int32_t i = 0; i <= std::abs(n); ++i) {
      const int32_t c = start.Col + (n < 0 ? -i : i);
      ASSERT_TRUE(gRelief.Inside(c, start.Row));
      if (Services.GetHeight(c, start.Row) == 0) Services.SetHeight(c, start.Row, -100);
    }
    const int32_t count = n < 0 ? n - 1 : n + 1;
    Services.AddScanPoint(start.Col, start.Row, count);
    Services.AddScannedPoints(std::abs(count));
    x += data.X;
    Services.ProcessActScan(act, data);
    ASSERT_TRUE(act == ACT_MOVE || act == ACT_STOP);
    x += data.X;
    y += data.Y;
    stopped = act == ACT_STOP;
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(unanswered > 0, GetParam() > 0) << unanswered;
  // A scan resumed on the cell a busy answer left the machine on reads it again: its run is
  // queued and counted without it, so that every cell is settled and counted once.
  std::vector<int> queued(static_cast<size_t>(gRelief.CellCount()), 0);
  for (const TPtSurf& run : gRelief.ListA)
    for (int32_t i = 0; i < std::abs(int32_t{run.Count}); ++i)
      ++queued[static_cast<size_t>(run.Row * gRelief.Columns + run.Col +
                                   (run.Count < 0 ? -i : i))];
  for (size_t k = 0; k < queued.size(); ++k) EXPECT_EQ(queued[k], 1) << k;
  EXPECT_EQ(gRelief.NMeasured, gRelief.CellCount());
  gRelief.UpdateStats();
  EXPECT_EQ(gRelief.NVoid, 0);
}

INSTANTIATE_TEST_SUITE_P(Budgets, ReliefActScanBudget, ::testing::Values(0, 1, 3, 50));

TEST_F(ReliefActScan, EachRowIsOneScanWithTheMoveToTheNextRowPending) {
  XOptions.ScanOpt.SurfIsEllipse = 0;
  Make(9, 5, 0);
  const int32_t cellSteps = MmToSteps(0, XOptions.ScanOpt.SurfStepS);
  const int32_t rowSteps = MmToSteps(1, XOptions.ScanOpt.SurfStepS);
  struct TAct {
    uint8_t Code;
    int32_t Cells, Rows;
    bool operator==(const TAct&) const = default;
  };
  std::vector<TAct> acts;
  for (int k = 0; k < 10; ++k) {
    uint8_t act = 0;
    TActData data;
    Services.ProcessActScan(act, data);
    acts.push_back({act, data.X / cellSteps, data.Y / rowSteps});
  }
  // The machine stands on each row's first cell as its scan starts, and measures it too.
  const std::vector<TAct> expected = {
      {ACT_SCAN, 8, 0}, {ACT_MOVE, 0, 1}, {ACT_SCAN, -8, 0}, {ACT_MOVE, 0, 1}, {ACT_SCAN, 8, 0},
      {ACT_MOVE, 0, 1}, {ACT_SCAN, -8, 0}, {ACT_MOVE, 0, 1}, {ACT_SCAN, 8, 0}, {ACT_STOP, 0, 0}};
  EXPECT_EQ(acts, expected);
  EXPECT_EQ(Services.GetCursor(), (TReliefCursor{9, 5, 0, 4}));
}

TEST_F(ReliefActScan, EveryRunWithinItsRowIsQueued) {
  Make(9, 5, 0);
  // However many come between two paints: each one's heights are settled as it is drained.
  for (int k = 0; k < 31; ++k) Services.AddScanPoint(k % 9, 1, 1);
  EXPECT_EQ(gRelief.CurList->size(), 31u);
  gRelief.CurList->clear();
  Services.AddScanPoint(6, 1, 3);   // 6, 7, 8
  Services.AddScanPoint(6, 1, 4);   // past the row's end
  Services.AddScanPoint(2, 1, -3);  // 2, 1, 0
  Services.AddScanPoint(2, 1, -4);
  Services.AddScanPoint(2, 5, 1);
  EXPECT_EQ(*gRelief.CurList, (std::vector<TPtSurf>{{6, 1, 3}, {2, 1, -3}}));
}

}  // namespace

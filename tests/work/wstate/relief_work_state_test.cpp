// The relief scanner's state taken out of a running scan and put back into the relief reopened
// from its file: the values come back, and the scan goes on over the cells still without a
// height only.

#include "work/wstate/relief_work_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

using TCell = std::pair<int32_t, int32_t>;

constexpr int32_t kRwsColumns = 17;
constexpr int32_t kRwsRows = 13;

class ReliefWorkState : public ::testing::Test {
 protected:
  void SetUp() override {
    gRelief.Reset();
    XOptions.ScanOpt.SurfIsEllipse = 0;
    XOptions.ScanOpt.MaskImgName.clear();
    // Windows scanned at a coarse step of four cells first.
    XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS * 4;
    gRelief.Columns = kRwsColumns;
    gRelief.Rows = kRwsRows;
    ASSERT_EQ(gRelief.OpenFile(Path, true), 1);
    gRelief.PrepareScan();
  }
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefPlanner.SetWorkBudget(0);
  }

  // A bumpy surface, so that some cells are measured and some filled from their neighbours.
  static int16_t Surface(int32_t c, int32_t r) {
    return static_cast<int16_t>(-100 - std::lround(60 * std::sin(c * 0.9) * std::cos(r * 0.7)));
  }

  // Drives the planner as the data requests do, each cell it hands out measured at once, until
  // count cells were measured or nothing is left. A cell handed out that already had a height
  // would be scanned twice: it is recorded in Twice.
  void ScanCells(size_t count) {
    for (int i = 0; i < 1000000 && (count == 0 || Measured.size() < count); ++i) {
      gReliefPlanner.FindNextScanTarget();
      if (gReliefPlanner.IsBusy()) continue;
      if (gRelief.CurCol == RELIEF_NO_CELL) return;
      const TCell cell{gRelief.CurCol, gRelief.CurRow};
      // A pass change hands the previous cell out again, where the machine already stands.
      const bool standing = cell == TCell{gRelief.PrevCol, gRelief.PrevRow};
      if (gRelief.Height(cell.first, cell.second) != 0) {
        if (!standing) Twice.insert(cell);
      } else {
        gRelief.Height(cell.first, cell.second) = Surface(cell.first, cell.second);
        Measured.insert(cell);
        ++gRelief.NMeasured;
      }
      gRelief.PrevCol = gRelief.CurCol;
      gRelief.PrevRow = gRelief.CurRow;
    }
  }

  // The program started again: the relief opened afresh from its file.
  void Reopen() {
    gRelief.CloseFile(false);
    gRelief.Reset();
    gReliefPlanner.Forget();
    ASSERT_EQ(gRelief.OpenFile(Path, false), 1);
    gRelief.UpdateStats();
  }

  TOptionsGuard Options;
  TTempHome Home;
  std::string Path = Home.File("scan.kws");
  std::set<TCell> Measured;
  std::set<TCell> Twice;
};

TEST_F(ReliefWorkState, EveryValueComesBackIntoTheReopenedRelief) {
  const TReliefScanState saved = {-700, -40, 64000, 1, 0, 4, -2, 2, 9, 6, 5, 6, 221, 80, 12};
  Reopen();
  gRelief.SearchCol = 3;
  ASSERT_EQ(PutReliefScanState(gRelief, saved), 0);
  EXPECT_EQ(TakeReliefScanState(gRelief), saved);
  EXPECT_EQ(gRelief.SearchCol, 3) << "what the record does not carry stays";
}

TEST_F(ReliefWorkState, ASavedCellTheGridNoLongerHoldsIsRefusedAndNothingChanges) {
  struct TCase {
    const char* Name;
    int32_t CurCol, CurRow, PrevCol, PrevRow;
    int Err;
  };
  const TCase cases[] = {
      {"inside", 16, 12, 0, 0, 0},
      {"no current cell", RELIEF_NO_CELL, 0, 16, 12, 0},
      {"current column past the grid", kRwsColumns, 0, 0, 0, 937},
      {"current row past the grid", 0, kRwsRows, 0, 0, 937},
      {"current column negative", -1, 0, 0, 0, 937},
      {"previous cell cannot be none", 0, 0, RELIEF_NO_CELL, 0, 937},
      {"previous row negative", 0, 0, 0, -1, 937},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    gRelief.PrepareScan();
    const TReliefScanState before = TakeReliefScanState(gRelief);
    TReliefScanState saved = {-700, -40, 64000, 1, 0, 4, -2, 2, 0, 0, 0, 0, 221, 80, 12};
    saved.CurCol = c.CurCol;
    saved.CurRow = c.CurRow;
    saved.PrevCol = c.PrevCol;
    saved.PrevRow = c.PrevRow;
    EXPECT_EQ(PutReliefScanState(gRelief, saved), c.Err);
    EXPECT_EQ(TakeReliefScanState(gRelief), c.Err ? before : saved);
  }
  gRelief.CloseFile();
  EXPECT_EQ(PutReliefScanState(gRelief, {}), 533) << "no relief open";
}

TEST_F(ReliefWorkState, AScanTakenBackGoesOnOverTheCellsStillWithoutAHeightOnly) {
  // Stops at several points of the scan: in the first window pass, in a later one, near the end.
  for (const size_t stopAfter : {3u, 20u, 45u}) {
    SCOPED_TRACE(stopAfter);
    Measured.clear();
    Twice.clear();
    gRelief.MaskRect(0xFF, 0, nullptr);
    for (int32_t r = 0; r < kRwsRows; ++r)
      for (int32_t c = 0; c < kRwsColumns; ++c) gRelief.Height(c, r) = 0;
    gRelief.PrepareScan();
    ScanCells(stopAfter);
    ASSERT_EQ(Measured.size(), stopAfter);
    const TReliefScanState saved = TakeReliefScanState(gRelief);
    const std::set<TCell> before = Measured;
    Reopen();
    ASSERT_EQ(PutReliefScanState(gRelief, saved), 0);
    ScanCells(0);
    EXPECT_TRUE(Twice.empty()) << "a cell with a height was handed out again, first "
                               << Twice.begin()->first << "," << Twice.begin()->second;
    // The scan ends with every cell of the relief holding a height.
    for (int32_t r = 0; r < kRwsRows; ++r)
      for (int32_t c = 0; c < kRwsColumns; ++c)
        EXPECT_NE(gRelief.Height(c, r), 0) << c << "," << r;
    EXPECT_GT(Measured.size(), before.size());
    EXPECT_EQ(gRelief.CurCol, RELIEF_NO_CELL);
  }
}

}  // namespace

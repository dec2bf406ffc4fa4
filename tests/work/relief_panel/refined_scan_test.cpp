// "Start..." on a finished relief: refined to half its step and, after Yes, scanned as the
// controller would scan it; the heights measured before stay, every new cell gets one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/config/relief_step_table.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"
#include "surface/relief_plan/start_relief_scan.h"
#include "surface/relief_scan/relief_scan_services.h"

namespace {

// Plays the controller's part in a relief scan. SetUp opens a 7 x 5 relief whose cells all have
// heights, and the test starts a scan on it and asks the scan services for one act after another.
// Each scan act is walked cell by cell from the cursor, its empty cells are given a height, and
// the next request must answer with a move or the stop. The relief, the planner and the step table
// are globals, so TearDown puts them back.
constexpr int32_t kOldCols = 7, kOldRows = 5;

class RefinedReliefScan : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedSteps = gReliefStepTable;
    gReliefStepTable.Steps = {0.1, 0.2, 0.4};
    XOptions.ScanOpt.SurfStepS = 0.2;
    XOptions.ScanOpt.SurfIsEllipse = 0;
    TReliefHeader h = SoundReliefHeader(kOldCols, kOldRows);
    h.StepS = 0.2;
    h.SecPerPoint = 1;
    std::vector<int16_t> heights;
    // Heights run from -10 to -56: none is 0, which marks a cell without a height, and no two are
    // alike, so one that landed in the wrong cell would show.
    for (int32_t r = 0; r < kOldRows; ++r)
      for (int32_t c = 0; c < kOldCols; ++c) heights.push_back(static_cast<int16_t>(-10 - r * 10 - c));
    Work = GetDataPath("imgx.kwv");
    ASSERT_TRUE(WriteBytes(Work, ReliefFileBytes(h, heights, {})));
    ASSERT_EQ(gRelief.OpenFile(Work, false), 1);
    gRelief.UpdateStats();
  }
  void TearDown() override {
    gRelief.CloseFile(true);
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefStepTable = SavedSteps;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TReliefStepTable SavedSteps;
  TReliefScanServices Services;
  std::string Work;
};

TEST_F(RefinedReliefScan, YesScansTheNewCellsAndKeepsTheOldHeights) {
  Ui.Answer(IDYES);
  ASSERT_EQ(StartReliefScan(), 1);
  ASSERT_EQ(gRelief.Columns, kOldCols * 2 - 1);
  ASSERT_EQ(gRelief.Rows, kOldRows * 2 - 1);
  ASSERT_GT(gRelief.NVoid, 0);
  const int32_t cellSteps = MmToSteps(0, XOptions.ScanOpt.SurfStepS);
  ASSERT_GT(cellSteps, 0);
  bool stopped = false;
  int measured = 0;
  // The bound keeps a scan that never stops from hanging the test; the check on stopped then fails
  // instead.
  for (int request = 0; request < 10000 && !stopped; ++request) {
    uint8_t act = 0;
    TActData data;
    Services.ProcessActScan(act, data);
    if (act == ACT_NULL) continue;
    ASSERT_EQ(act, ACT_SCAN);
    const TReliefCursor start = Services.GetCursor();
    // The sign gives the direction: from column 12, -3 cells visits 12, 11, 10 and 9, both ends
    // included.
    const int32_t n = data.X / cellSteps;
    // The machine measures every cell it passes; only a cell without a height takes it.
    for (int32_t i = 0; i <= std::abs(n); ++i) {
      const int32_t c = start.Col + (n < 0 ? -i : i);
      ASSERT_TRUE(gRelief.Inside(c, start.Row));
      if (Services.GetHeight(c, start.Row) == 0) {
        Services.SetHeight(c, start.Row, -1000);
        ++measured;
      }
    }
    Services.ProcessActScan(act, data);
    ASSERT_TRUE(act == ACT_MOVE || act == ACT_STOP);
    stopped = act == ACT_STOP;
  }
  ASSERT_TRUE(stopped);
  EXPECT_GT(measured, 0);
  gRelief.UpdateStats();
  EXPECT_EQ(gRelief.NVoid, 0);
  // Old cell (c, r) lies at (2c, 2r) in the 13 x 9 grid, so (6, 4) must be found at (12, 8), still
  // -56.
  for (int32_t r = 0; r < kOldRows; ++r)
    for (int32_t c = 0; c < kOldCols; ++c)
      EXPECT_EQ(gRelief.Height(c * 2, r * 2), -10 - r * 10 - c) << c << "," << r;
}

}  // namespace

// "Start..." of the relief panel: the relief refined to half its step and the scan of its cells
// left to measure prepared, with the questions on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config/relief_step_table.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/start_relief_scan.h"

namespace {

// The tests act on the global relief and step table. SetUp() saves the table and TearDown() puts
// it back; TearDown() also closes the relief while Home, which holds its file, still exists, since
// members are destroyed after it.
class StartReliefScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedSteps = gReliefStepTable;
    gReliefStepTable.Steps = {0.1, 0.2, 0.4};
  }
  void TearDown() override {
    gRelief.CloseFile(true);
    gRelief.Reset();
    gReliefStepTable = SavedSteps;
  }
  // A 3 x 3 relief at 0.2 mm, measured everywhere, taken as the document's working copy; the
  // mask bytes as given (top row first).
  void OpenRelief(const std::vector<uint8_t>& cells) {
    // A test may open a relief twice, so the one left from before is closed first.
    gRelief.CloseFile(false);
    TReliefHeader h = SoundReliefHeader(3, 3);
    h.StepS = 0.2;
    h.SecPerPoint = 600;
    std::vector<int16_t> heights(9, -50);
    std::vector<uint8_t> mask(3 * ReliefStride(3));
    // The file keeps its mask rows bottom first, so the top row of cells goes to row 2. The
    // heights are all alike and need no turning.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) mask[(2 - r) * ReliefStride(3) + c] = cells[r * 3 + c];
    Work = GetDataPath("imgx.kwv");
    ASSERT_TRUE(WriteBytes(Work, ReliefFileBytes(h, heights, mask)));
    ASSERT_EQ(gRelief.OpenFile(Work, false), 1);
    gRelief.UpdateStats();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TReliefStepTable SavedSteps;
  std::string Work;
};

}  // namespace

TEST_F(StartReliefScanTest, HalfAStepMissingFromTheTableWarnsAndChangesNothing) {
  OpenRelief(std::vector<uint8_t>(9, 0));
  // The relief's own step 0.2 stays in the table and only its half, 0.1, is gone.
  gReliefStepTable.Steps = {0.2, 0.4};
  const auto before = ReadBytes(Work);
  Ui.Answer(IDOK);
  EXPECT_EQ(StartReliefScan(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't expand to higher resolution.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(gRelief.Columns, 3);
  EXPECT_EQ(ReadBytes(Work), before);
}

TEST_F(StartReliefScanTest, TheRefinedReliefAsksToScanItsVoidPointsInTheirTime) {
  OpenRelief(std::vector<uint8_t>(9, 0));
  for (const int answer : {IDNO, IDYES}) {
    // The first round leaves a 5 x 5 relief behind, even though the scan was declined, so the
    // second needs a fresh 3 x 3 one.
    if (answer == IDYES) OpenRelief(std::vector<uint8_t>(9, 0));
    Ui.Answer(answer);
    // The answer decides only the return value; the relief is refined either way, as the checks
    // below hold for both.
    EXPECT_EQ(StartReliefScan(), answer == IDYES ? 1 : 0);
    EXPECT_EQ(gRelief.Columns, 5);
    EXPECT_EQ(gRelief.Rows, 5);
    EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfStepS, 0.1);
    // The doubled grid has 25 cells, 9 of them old and measured. The 16 others at 600 s come to
    // 9600 s, or 2 h 40 min.
    EXPECT_EQ(gRelief.NVoid, 16);
    // 16 points of 600 s.
    EXPECT_EQ(Ui.Shown().back().Text,
              "Points to process: 16. Estimated time: 02 h 40 min.\nStart scanning?");
    EXPECT_EQ(Ui.Shown().back().Caption, "Information");
    EXPECT_EQ(gRelief.IsRefined, 1);
    EXPECT_EQ(gRelief.CurCol, RELIEF_NO_CELL);
    // The old cell (1, 1) moves to (2, 2), and the new (1, 1) is still void.
    EXPECT_EQ(gRelief.Height(2, 2), -50);
    EXPECT_EQ(gRelief.Height(1, 1), 0);
    // The call wrote the halved step into the options; the next round starts from 0.2 again.
    XOptions.ScanOpt.SurfStepS = 0.2;
  }
  EXPECT_FALSE(std::filesystem::exists(GetCfgDataPath("surf.tmp")));
}

TEST_F(StartReliefScanTest, EveryCellDetailMaskedAsksFirstAndLeavesNothingToScan) {
  OpenRelief(std::vector<uint8_t>(9, RM_DETAIL));
  Ui.Answer(IDNO);
  EXPECT_EQ(StartReliefScan(), 0);
  EXPECT_EQ(Ui.Shown().back().Text, "All releif points will be interpolated. Continue?");
  // The question comes before any refining, so No leaves the 3 x 3 relief as it was and the second
  // call can use it.
  EXPECT_EQ(gRelief.Columns, 3);

  Ui.Answer(IDYES);
  // Yes still returns 0: every new cell is interpolated, so there is no scan to start and
  // IsRefined is back at 0.
  EXPECT_EQ(StartReliefScan(), 0);
  EXPECT_EQ(gRelief.Columns, 5);
  EXPECT_EQ(gRelief.NVoid, 0);
  EXPECT_EQ(gRelief.IsRefined, 0);
  // The mean of four corners at -50, stored positive as an interpolated height.
  EXPECT_EQ(gRelief.Height(1, 1), 50);
  // One question for each call; the one about starting a scan is not asked when no point is void.
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

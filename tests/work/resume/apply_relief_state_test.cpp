// A relief scan's record brought back: its relief reopened from its file with the scanner's
// state taken back, and the record checked against the relief open before a continue.

#include <gtest/gtest.h>

#include <functional>

#include "support/relief_files.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_document.h"
#include "surface/relief_plan/scan_planner.h"
#include "work/resume/apply_work_state.h"
#include "work/resume/resume_test_env.h"
#include "work/wstate/relief_work_state.h"

namespace {

// Writes a small relief dome into the test's home folder and runs a work-state record that points
// at it through ApplyWorkState and CheckWorkStateParameters. Applying opens the relief itself from
// the record's OrigImgPath and hands the scanner's state back to it. The check compares the record
// with whatever relief is open, so the last test opens files by hand before calling it. The open
// relief and the planner are globals shared by the tests, so TearDown has to clear them.
class ApplyReliefState : public TResumeTest {
 protected:
  void SetUp() override {
    TResumeTest::SetUp();
    XOptions.Mode = MD_SURF;
    // The grid is 12 by 10 cells, so columns run 0 to 11 and rows 0 to 9; the out-of-range cases
    // below rely on these sizes.
    Relief = HomeFile("dome.kws");
    ASSERT_TRUE(WriteReliefDome(Relief, MakeReliefDome(12, 10, 40)));
  }
  void TearDown() override {
    DropReliefDocument();
    gReliefPlanner.Forget();
    TResumeTest::TearDown();
  }
  // A scan stopped in a window's diagonal pass, its next cell (7, 4) on the dome's grid.
  TWorkState ReliefJob() const {
    TWorkState ws;
    ws.Mode = MD_SURF;
    ws.MCmd = MCMD_SURF;
    ws.OrigImgPath = Relief;
    ws.Relief = {-600, -15, 64000, 1, 1, 4, -2, 2, 7, 4, 3, 4, 120, 44, 9};
    return ws;
  }

  // Declared before Installed, which holds its address: members are destroyed in reverse order, so
  // the seam lets go before the services die.
  TReliefDocServices Services;
  TInstalledSeam<IReliefDocServices> Installed{gReliefDocServices, &Services};
  std::string Relief;
};

TEST_F(ApplyReliefState, TheReliefReopensFromItsFileWithTheScannersStateBack) {
  const TWorkState job = ReliefJob();
  Load(job);
  // Starts at -1 so that the 0 expected below must have been written by the call.
  int err = -1;
  ASSERT_EQ(ApplyWorkState(err), 1);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(gRelief.IsOpen());
  EXPECT_EQ(gRelief.FileName, Relief);
  EXPECT_EQ(TakeReliefScanState(gRelief), job.Relief);
  EXPECT_EQ(CheckWorkStateParameters(err), 1);
  EXPECT_EQ(err, 0);
}

TEST_F(ApplyReliefState, ARecordTheReliefNoLongerFitsNamesWhatChanged) {
  struct TCase {
    const char* Name;
    std::function<void(TWorkState&)> Change;
    int Err;
    bool OpenRefused;  // the document's open tells its own message
  };
  const TCase cases[] = {
      {"relief file gone", [this](TWorkState& r) { r.OrigImgPath = HomeFile("gone.kws"); }, WS_ERR_CANT_OPEN, true},
      {"not a relief file", [this](TWorkState& r) {
         ASSERT_TRUE(WriteText(HomeFile("bad.kws"), "relief"));
         r.OrigImgPath = HomeFile("bad.kws");
       }, WS_ERR_CANT_OPEN, true},
      {"current cell past the grid", [](TWorkState& r) { r.Relief.CurCol = 12; }, WS_ERR_IMAGE_SIZE, false},
      {"previous cell past the grid", [](TWorkState& r) { r.Relief.PrevRow = 10; }, WS_ERR_IMAGE_SIZE, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedUi ui;
    if (c.OpenRefused) ui.Answer(IDOK);
    TWorkState job = ReliefJob();
    c.Change(job);
    Load(job);
    int err = 0;
    EXPECT_EQ(ApplyWorkState(err), 0);
    EXPECT_EQ(err, c.Err);
  }
}

TEST_F(ApplyReliefState, BeforeAContinueTheReliefOpenMustBeTheRecordsOwn) {
  Load(ReliefJob());
  int err = 0;
  EXPECT_EQ(CheckWorkStateParameters(err), 0);
  EXPECT_EQ(err, WS_ERR_FILE_NOT_OPENED) << "no relief open";
  const std::string other = HomeFile("other.kws");
  // The second file holds the same dome, so the refusal below can come from the path alone and not
  // from different contents.
  ASSERT_TRUE(WriteReliefDome(other, MakeReliefDome(12, 10, 40)));
  ASSERT_EQ(Doc.OpenFile(other, 2), 1);
  EXPECT_EQ(CheckWorkStateParameters(err), 0);
  EXPECT_EQ(err, WS_ERR_IMAGE);
  ASSERT_EQ(Doc.OpenFile(Relief, 2), 1);
  EXPECT_EQ(CheckWorkStateParameters(err), 1);
  EXPECT_EQ(err, 0);
}

}  // namespace

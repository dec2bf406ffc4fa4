// A running relief scan saves its work state as vector work saves its own: after progress at
// most every interval, and when the controller pauses it.

#include <gtest/gtest.h>

#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/relief_paint.h"
#include "work/monitor/work_monitor.h"

namespace {

// Polls a scan that exists only as fields: a test sets the measured count, moves the clock and
// calls PaintScanState. Saved records are read back from their files.
class TReliefScanSaveTest : public TMonitorTest {
 protected:
  void SetUp() override {
    gRelief.Reset();
    XOptions.Mode = MD_SURF;
    XOptions.MillTimeAutoSaveMs = 1000;
    gRelief.FileName = Home.File("lion.kws");
    RunCommand(MCMD_SURF, -1, -1);
    // The save interval runs from this tick, so the first periodic save needs the full 1000 ms
    // after SetUp.
    gWorkExec.MillSaveTick = Clock.TickMs();
  }
  void TearDown() override { gRelief.Reset(); }
  static void Poll(bool final = false) {
    const TWorkStatus st = gWorkThread.WorkStatus;
    PaintScanState(final, st);
  }
  // The measured count of the record saved last.
  static int32_t SavedMeasured() {
    TWorkState ws;
    // Saves alternate between two files, and the parity of the count names the latest: after save
    // 1 it is file 1, after save 2 file 0.
    const int n = static_cast<int>(gWorkExec.WorkStateSaveCount % 2);
    EXPECT_EQ(ReadWorkStateRecord(GetWorkStateFileName(n), ws), TWorkStateFileResult::Ok);
    return ws.Relief.NMeasured;
  }
  TTempHome Home;
};

TEST_F(TReliefScanSaveTest, PeriodicSavesNeedNewPointsAndTheInterval) {
  gRelief.NMeasured = 10;
  Poll();
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u) << "the interval has not passed";
  Clock.Advance(1000);
  Poll();
  ASSERT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_EQ(SavedMeasured(), 10);
  Clock.Advance(5000);
  Poll();
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u) << "no point measured since";
  gRelief.NMeasured = 12;
  // The 5000 ms above were not used up by the poll without new points, so this one saves with no
  // further wait.
  Poll();
  ASSERT_EQ(gWorkExec.WorkStateSaveCount, 2u);
  EXPECT_EQ(SavedMeasured(), 12);
  gRelief.NMeasured = 15;
  Clock.Advance(5000);
  // New points and elapsed time would both allow a save; the final flag alone prevents it.
  Poll(true);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 2u) << "the final poll saves nothing";
}

TEST_F(TReliefScanSaveTest, AResumedScanDropsItsSavedStateBeforeItSavesItsOwn) {
  gWorkThread.Command.IsResume_Continue = true;
  gRelief.NMeasured = 3;
  Clock.Advance(1000);
  // One poll has to do both: drop the resume and then save, which leaves the count at 1.
  Poll();
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
}

TEST_F(TReliefScanSaveTest, APauseOfTheControllerSavesTheScan) {
  gRelief.NMeasured = 7;
  gWorkThread.PauseBlock.MxPauseFlag = 1;
  gWorkThread.PauseBlock.RasterPause = 1;
  gWorkThread.PauseBlock.StateEventMask = 0x10;
  // The clock has not moved since SetUp, so the interval cannot be the cause of this save.
  ShowPauseDlg(true, false);
  ASSERT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_EQ(SavedMeasured(), 7);
}

}  // namespace

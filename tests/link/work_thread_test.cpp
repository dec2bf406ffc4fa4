/*
 * Drives the work thread's log through opening, writing, flushing and the global log sink, and
 * compares the text that ends up in the file. The tests flush before they read the file back. A
 * temporary home and a manual clock keep paths and time stamps predictable.
 */
#include "link/work_thread.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cfg_file_names.h"
#include "common/log_sink.h"
#include "common/options_record.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

namespace {

// Logging on, with the data folder in a fresh home folder.
class WorkThreadLogTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the temporary home and the options guard are in
  // place before IsLogFile changes.
  void SetUp() override {
    ResetCfgFileName();
    XOptions.IsLogFile = 1;
  }

  TTempHome Home;
  TOptionsGuard Options;
  TManualClock Clock{0};
  TFakeMainFrame Frame;
};

}  // namespace

TEST_F(WorkThreadLogTest, OpensTheLogOfTheRunningConfigurationInTheDataFolder) {
  TWorkThread worker;
  EXPECT_FALSE(WorkLogExists());
  ASSERT_EQ(worker.OpenLog(false), 1);
  EXPECT_EQ(WorkLogPath(), Home.File("vorblen/wlog122a1.kwv"));
  EXPECT_TRUE(WorkLogExists());
  worker.Log("first\n", false);
  worker.FlushLog();
  // true keeps the existing content, so the second line lands after the first.
  ASSERT_EQ(worker.OpenLog(true), 1);
  worker.Log("second\n", false);
  worker.FlushLog();
  EXPECT_EQ(ReadText(WorkLogPath()), "first\nsecond\n");
}

TEST_F(WorkThreadLogTest, ReopeningIsRefusedWhileWorkRunsAndLeavesTheLogAsItWas) {
  TWorkThread worker;
  ASSERT_EQ(worker.OpenLog(false), 1);
  worker.Log("kept\n", false);

  // Each reason is set alone and cleared again, which shows that one of them is enough for the
  // refusal.
  worker.WorkRunning = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  worker.WorkRunning = false;
  worker.StartPending = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  worker.StartPending = false;
  Frame.ResumeDialogOpen = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  Frame.ResumeDialogOpen = false;

  EXPECT_TRUE(worker.IsLogFileOpen());
  EXPECT_EQ(worker.FlushLog(), 1);
  EXPECT_EQ(ReadText(WorkLogPath()), "kept\n");
}

TEST_F(WorkThreadLogTest, TheLogSinkFillsTheBufferItIsAskedFor) {
  ASSERT_TRUE(gWorkThread.OpenLogFile(Home.File("sink.log"), false));
  gWorkThread.SetThreadStartMs(0);
  // 3725042 ms are 1 h, 2 min, 5 s and 42 ms after the start at 0, hence the stamp 01:02:05.042.
  Clock.Advance(3725042);
  gLogSink = LogSinkProc;
  gLogSink("worker\n", false, true);
  gLogSink("box\n", true, false);
  XOptions.IsLogFile = 0;
  gLogSink("off\n", false, false);
  gLogSink("off\n", true, false);
  XOptions.IsLogFile = 1;
  gLogSink = nullptr;

  EXPECT_EQ(gWorkThread.FlushLog(), 1);
  EXPECT_EQ(ReadText(Home.File("sink.log")), "01:02:05.042 worker\nbox\n");
  // gWorkThread is global, so its log must not stay open for later tests.
  gWorkThread.CloseLog();
}

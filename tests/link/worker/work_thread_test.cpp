#include "link/worker/work_thread.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/test_clocks.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Logging on, with the data folder in a fresh home folder.
class WorkThreadLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vorblen_home_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Home = pattern;
    const char* home = std::getenv("HOME");
    SavedHome = home ? home : "";
    setenv("HOME", Home.c_str(), 1);
    ResetDataFolder();
    ResetCfgFileName();
    SavedLogFile = XOptions.IsLogFile;
    XOptions.IsLogFile = 1;
  }
  void TearDown() override {
    XOptions.IsLogFile = SavedLogFile;
    setenv("HOME", SavedHome.c_str(), 1);
    ResetDataFolder();
    std::filesystem::remove_all(Home);
  }

  TManualClock Clock{0};
  TFakeMainFrame Frame;
  std::string Home;
  std::string SavedHome;
  int SavedLogFile = 0;
};

}  // namespace

TEST_F(WorkThreadLogTest, OpensTheLogOfTheRunningConfigurationInTheDataFolder) {
  TWorkThread worker;
  EXPECT_FALSE(WorkLogExists());
  ASSERT_EQ(worker.OpenLog(false), 1);
  EXPECT_EQ(WorkLogPath(), Home + "/vorblen/wlog122a1.kwv");
  EXPECT_TRUE(WorkLogExists());
  worker.Log("first\n", false);
  worker.FlushLog();
  ASSERT_EQ(worker.OpenLog(true), 1);
  worker.Log("second\n", false);
  worker.FlushLog();
  EXPECT_EQ(ReadAll(WorkLogPath()), "first\nsecond\n");
}

TEST_F(WorkThreadLogTest, ReopeningIsRefusedWhileWorkRunsAndLeavesTheLogAsItWas) {
  TWorkThread worker;
  ASSERT_EQ(worker.OpenLog(false), 1);
  worker.Log("kept\n", false);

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
  EXPECT_EQ(ReadAll(WorkLogPath()), "kept\n");
}

TEST_F(WorkThreadLogTest, TheLogSinkFillsTheBufferItIsAskedFor) {
  ASSERT_TRUE(gWorkThread.OpenLogFile(Home + "/sink.log", false));
  gWorkThread.SetThreadStartMs(0);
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
  EXPECT_EQ(ReadAll(Home + "/sink.log"), "01:02:05.042 worker\nbox\n");
  gWorkThread.CloseLog();
}

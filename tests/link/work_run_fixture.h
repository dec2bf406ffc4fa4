#pragma once
// Whole machine commands on the real work thread against the simulated controller: a fresh
// data folder whose port list points COM7 at the controller's pseudo-terminal, default options
// with that port, a clock running Factor times faster than real time, and the raster trace of an
// engraving (support/raster_job.h). The thread opens and closes the link itself, as in the
// program.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "link/rs_err_dialog_player.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/raster_job.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

template <int Factor>
class TWorkRunFixture : public ::testing::Test {
 protected:
  static constexpr int kPort = 7;

  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    InitMxUsb();
    XOptions = TOptions();
    XOptions.MxPort = kPort;
    PointComPort(kPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
    });
  }
  void TearDown() override {
    EndLeftoverCommand();
    JoinWorkThread();
    if (LogOn) gWorkThread.CloseLog();
    gWorkThread.Reset();
    ResetRsLayer();
  }

  // A test that failed half-way can leave its command running, paused or waiting for an answer
  // that never comes; joining it would hang the whole run. Resuming a pause, giving up at the
  // link-error dialog and, failing that, silencing the controller end it in bounded time.
  void EndLeftoverCommand() {
    const auto ended = [] { return !IsWorkThreadBusy(true, false); };
    if (ended()) return;
    ADD_FAILURE() << "the machine command was still running when the test ended";
    TRsErrDialogPlayer user(true);
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      if (gWorkThread.PauseBlock.MxPauseFlag) gWorkThread.PauseBlock.MxResumeFlag = 1;
    }
    if (WaitFor(ended)) return;
    Sim.Line().Stall(true);
    if (!WaitFor(ended, 60000)) {
      std::fprintf(stderr, "The machine command did not end after its controller fell silent\n");
      std::_Exit(1);
    }
  }

  // Logging on for the commands started from now on.
  void StartLog() {
    XOptions.IsLogFile = 1;
    LogOn = gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false);
    ASSERT_TRUE(LogOn);
  }
  std::string LogText() {
    std::lock_guard lock(gWorkThread.LogLock);
    const TLogBuf* buf = gWorkThread.CurLog;
    return buf && buf->Text ? std::string(buf->Text.get(), static_cast<size_t>(buf->Pos)) : "";
  }

  // Waits (real time) until cond holds; false when it took longer than realMs.
  template <typename TCond>
  static bool WaitFor(TCond cond, int realMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Waits for the command's thread to end and takes it back.
  void WaitEnd() {
    ASSERT_TRUE(WaitFor([] { return !IsWorkThreadBusy(true, false); }));
    JoinWorkThread();
  }
  // Starts the command, waits for its end and returns its exit code. A link error is referred
  // to a user who gives up at once, so that the command ends instead of waiting.
  int Run(int mcmd) {
    TRsErrDialogPlayer user(true);
    EXPECT_TRUE(StartWorkThread(mcmd));
    WaitEnd();
    EXPECT_TRUE(Sim.WaitIdle());
    EXPECT_EQ(user.Shown(), 0) << "link error";
    return gWorkThread.Results.MCmdExitCode;
  }
  // Threads of this process.
  static int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
      ++n;
    return n;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScaledClock Clock{Factor};
  TFakeMainFrame Frame;
  TSimWorkController Sim;
  // The trace of an engraving: its start and its end frame, unless the test builds a picture.
  TRasterJob Job;
  bool LogOn = false;
};

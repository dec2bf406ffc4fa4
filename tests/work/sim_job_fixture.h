#pragma once
// What the whole-job tests share: the document and the options of an engraving machine on the
// simulated controller's pseudo-terminal, the controller standing where the operator presses F9,
// a dot picture made current, the idle passes of the user-interface thread until the task has
// ended, and everything that still runs stopped at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/monitor/work_monitor.h"
#include "work/recording_work_frame.h"
#include "work/sim_job_setup.h"
#include "work/trace_rows_check.h"

class TSimJobTest : public ::testing::Test {
 protected:
  // A fresh document and trace, the options of an engraving machine (relative coordinates, the
  // clearance set by the start, no log) on the controller's port, and the controller standing
  // at the start point. The test sets the rest of the options before it makes the picture.
  void PrepareMachine() {
    ASSERT_TRUE(Sim.Line().IsOpen());
    ResetLayers();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = &Doc;
    gWorkThread.Reset();
    InitMxUsb();
    XOptions = TOptions();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kPort;
    PointComPort(kPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.State.X = kStartX;
      m.State.Y = kStartY;
      m.State.Z = kStartZ;
    });
  }

  // The current picture of width x rows dots, its material made from the options; the
  // document is saved, so the start does not save it first.
  static TLayer& MakePicture(int width, int rows) {
    TLayer& layer = MakeDotLayer(width, rows);
    gLayers->ModifiedMask = 0;
    return layer;
  }

  void TearDown() override {
    // Whatever still runs is stopped, so that nothing outlives the test's objects.
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunIdle(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }

  // The idle passes of the user-interface thread until no command runs, none is starting and
  // none waits to be finished; false when that took longer than the limit (real time).
  bool RunIdle(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      const auto before = std::chrono::steady_clock::now();
      OnIdleWorkStep();
      LongestIdleStep =
          std::max(LongestIdleStep, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - before));
      ++IdleSteps;
      if (!TaskBusy()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  TOptionsGuard Options;
  TTempHome Home;
  // Real speed: the task's many exchanges must not meet the link's time-outs on a busy machine.
  TScaledClock Clock{1};
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  CKweltDoc Doc;
  TRecordingWorkFrame WorkFrame;
  TSimWorkController Sim;
  // The longest idle pass the test has run, and how many it ran.
  std::chrono::milliseconds LongestIdleStep{0};
  int IdleSteps = 0;
};

// A whole engraving task on the simulated controller, started as the operator starts it (F9)
// and carried on by the idle passes of the user-interface thread: a halftoned raster layer whose
// trace the trace thread builds, the machine on a COM port pointed at the controller's
// pseudo-terminal, the start dialog answered with Start. The controller, one machine across the
// commands, records each command; the chain, the rows it was sent and where it ended are
// checked. Then the cable comes out in the middle of the engraving.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/exchange/mx_protocol.h"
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
#include "work/exec/work_exec.h"
#include "work/monitor/work_monitor.h"
#include "work/recording_work_frame.h"
#include "work/sim_job_setup.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"

namespace {

// The longest real time one idle pass may take while the program stays responsive.
constexpr auto kIdleStepLimit = std::chrono::milliseconds(1000);

class TaskChainRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    XOptions.IsLaserEngrave = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsReturnFinish = 1;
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
    Layer = &MakeDotLayer(kWidth, kRows);
    // The document is saved: the start does not save it first.
    gLayers->ModifiedMask = 0;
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
      LongestIdleStep = std::max(LongestIdleStep, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now() - before));
      ++IdleSteps;
      if (!TaskBusy()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // F9, then the idle passes until the task has ended.
  void RunTask() {
    OnWorkStart();
    ASSERT_TRUE(RunIdle(std::chrono::seconds(60))) << "the task did not end";
    JoinWorkThread();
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
  TLayer* Layer = nullptr;
  std::chrono::milliseconds LongestIdleStep{0};
  int IdleSteps = 0;
};

TEST_F(TaskChainRunTest, F9MovesTouchesEngravesTheTraceAndReturnsToTheZeroPoint) {
  const struct {
    const char* What;
    int ReturnFinish;
    std::vector<int> Chain;
  } cases[] = {
      {"with the return", 1, {MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}},
      {"ending where the tool is", 0, {MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    XOptions.IsReturnFinish = c.ReturnFinish;
    Sim.With([](TSimModel& m) {
      m.HubState = HS_READY;
      m.State.X = kStartX;
      m.State.Y = kStartY;
      m.State.Z = kStartZ;
    });
    Sim.StartMachine();
    Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = kSurfaceZ; });
    WorkFrame.StartDialogs.clear();

    RunTask();

    const TSimWorkModel machine = Sim.WorkSnapshot();
    ASSERT_EQ(machine.RunKinds(), c.Chain);
    for (const TSimCommandRun& r : machine.Runs) {
      EXPECT_TRUE(r.Ended) << "command " << r.Kind;
      EXPECT_EQ(r.End.Err, OE_END) << "command " << r.Kind;
    }
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
    ASSERT_EQ(WorkFrame.StartDialogs.size(), 1u) << "Start is asked once";
    EXPECT_EQ(WorkFrame.StartDialogs[0].TraceId, TR_BMP);
    EXPECT_EQ(WorkFrame.StartDialogs[0].StartFrame, 1);
    EXPECT_TRUE(WorkFrame.RsErrorBoxes.empty());

    // The touch went down to the surface before the engraving began.
    EXPECT_EQ(machine.Runs[1].End.Z, kSurfaceZ);
    EXPECT_EQ(machine.Runs[2].Start.Z, kSurfaceZ);
    // Every row of the trace, once, in order, as the row builder packs it.
    const std::vector<int32_t> lines = CheckRows(Layer, machine.Runs[2]);
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(lines, TraceLines());
    // The start dialog's Start made the machine's position the zero point; the return move
    // brings the tool back over it.
    const TSimModel model = Sim.Snapshot();
    EXPECT_EQ(model.Wpz[0], kStartX);
    EXPECT_EQ(model.Wpz[1], kStartY);
    if (c.ReturnFinish) {
      EXPECT_EQ(machine.Runs.back().End.X, kStartX);
      EXPECT_EQ(machine.Runs.back().End.Y, kStartY);
      EXPECT_GT(machine.Runs.back().End.Z, kSurfaceZ) << "lifted off the stone";
    }
    EXPECT_TRUE(Ui.Shown().empty());
  }
}

TEST_F(TaskChainRunTest, ACablePulledInTheEngravingIsReportedAndKeepsTheJobForResuming) {
  constexpr int32_t kPullAfter = 5;
  TSimFrameFaults faults;
  faults.PullCableAfter = kPullAfter;
  Sim.StartMachine(faults, MCMD_ENGRAVE);
  Sim.WithWork([](TSimWorkModel& m) { m.SurfaceZ = kSurfaceZ; });

  RunTask();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}))
      << "nothing runs after the broken engraving";
  const TSimCommandRun& engraving = machine.Runs[2];
  EXPECT_FALSE(engraving.Ended);
  ASSERT_FALSE(engraving.Actions.empty());
  EXPECT_EQ(engraving.Actions.back().Data.Frame, kPullAfter);
  CheckRows(Layer, engraving);

  // The operator was told, through the communication-error box, and nothing else.
  EXPECT_FALSE(WorkFrame.RsErrorBoxes.empty());
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  EXPECT_TRUE(Ui.Shown().empty());
  // The job is kept where it broke off, for resuming.
  EXPECT_EQ(gWorkThread.Loop.WFrame, kPullAfter + 1);
  // The new frames the monitor saw asked for the work state to be saved; on a busy machine one
  // poll may see several frames at once, so there may be fewer saves than frames.
  EXPECT_GE(gWorkExec.WorkStateSaveCount, 1u);
  // The program stayed responsive while the link was down, and still is.
  EXPECT_LT(LongestIdleStep, kIdleStepLimit);
  const auto before = std::chrono::steady_clock::now();
  OnIdleWorkStep();
  EXPECT_LT(std::chrono::steady_clock::now() - before, kIdleStepLimit);
  EXPECT_FALSE(TaskBusy());
}

}  // namespace

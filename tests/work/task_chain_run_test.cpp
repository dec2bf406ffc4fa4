// A whole engraving task on the simulated controller, started as the operator starts it (F9)
// and carried on by the idle passes of the user-interface thread: a halftoned raster layer whose
// trace the trace thread builds, the machine on a COM port pointed at the controller's
// pseudo-terminal, the start dialog answered with Start. The controller, one machine across the
// commands, records each command; the chain, the rows it was sent and where it ended are
// checked. Then the cable comes out in the middle of the engraving.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "support/scripted_ui.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_monitor.h"
#include "work/sim_job_fixture.h"
#include "work/sim_job_setup.h"
#include "work/start/work_start.h"
#include "work/trace_rows_check.h"

namespace {

// The longest real time one idle pass may take while the program stays responsive.
constexpr auto kIdleStepLimit = std::chrono::milliseconds(1000);

class TaskChainRunTest : public TSimJobTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrepareMachine());
    XOptions.IsLaserEngrave = 0;
    XOptions.IsReturnFinish = 1;
    Layer = &MakePicture(kWidth, kRows);
  }

  // F9, then the idle passes until the task has ended.
  void RunTask() {
    OnWorkStart();
    ASSERT_TRUE(RunIdle(std::chrono::seconds(60))) << "the task did not end";
    JoinWorkThread();
  }

  TLayer* Layer = nullptr;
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

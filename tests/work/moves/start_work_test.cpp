/*
 * Checks how StartWork answers a job it must refuse and one it can run. The refusal tests queue an
 * answer where a message box is expected, call StartWork and check that the task was reset. The
 * run tests use a simulated controller: they start the job, wait for the worker to end and the
 * simulator to fall idle, then read the exit code, actions or command blocks.
 */
#include "work/moves/start_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/frame/ui_services.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_codes.h"
#include "link/wire/work_loop_data.h"
#include "link/work_run_fixture.h"
#include "link/worker/work_queries.h"
#include "support/raster_job.h"
#include "work/moves/move_test_env.h"

namespace {

class StartWorkRefusalTest : public TMoveTestEnv {
 protected:
  void SetUp() override {
    TMoveTestEnv::SetUp();
    Job.Build(4, 2);  // start, two rows of a move and a line, end: frames 0..5
    Job.Attach(gWorkThread, XOptions);
  }
  // The failure step left the task empty and nothing running.
  static void ExpectCleanFailure() {
    // A refusal resets TaskTraceId to -1 and TaskStartFrame to 1, so a test that calls StartWork
    // again has to set both first.
    const TWorkCommand& c = gWorkThread.Command;
    EXPECT_EQ(c.TaskTraceId, -1);
    EXPECT_EQ(c.WorkTraceId, -1);
    EXPECT_EQ(c.TaskStartFrame, 1);
    EXPECT_FALSE(gWorkThread.Flags.StartPending);
    EXPECT_FALSE(IsWorkThreadActive());
  }

  TRasterJob Job;
};

TEST_F(StartWorkRefusalTest, AnEngravingCannotStartAtFrameZeroOrTheLastFrameOrBeyond) {
  // Frames run 0..5, so 5 is the end frame, 6 and 40 lie past it, and 0 and -5 lie before the
  // first frame allowed.
  for (int32_t frame : {0, -5, 5, 6, 40}) {
    SCOPED_TRACE(frame);
    gWorkThread.Command.TaskTraceId = TR_BMP;
    gWorkThread.Command.TaskStartFrame = frame;
    Ui.Answer(IDOK);
    const size_t before = Ui.Shown().size();
    EXPECT_EQ(StartWork(MCMD_ENGRAVE), 0);
    const auto shown = Ui.Shown();
    // Must hold before back() is read: with no message in the first pass the list would be empty.
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().Text, "Can't start work from the last frame");
    ExpectCleanFailure();
  }
}

TEST_F(StartWorkRefusalTest, AToolChangeToTheSwitchWithEndSwitchesOffGives601) {
  XOptions.Mode = MD_MILL;
  XOptions.MillSwToolType = 1;
  XOptions.IsEndSwOn = 0;
  Ui.Answer(IDOK);
  EXPECT_EQ(StartWork(MCMD_SWTOOL), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(601));
  EXPECT_EQ(shown[0].Caption, LoadStr(812));
  ExpectCleanFailure();
}

TEST_F(StartWorkRefusalTest, AVectorRunWithoutCommandsFailsQuietly) {
  gWorkThread.Command.TaskTraceId = TR_CONT;
  EXPECT_EQ(StartWork(MCMD_VECTOR), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  ExpectCleanFailure();
}

class StartWorkRunTest : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    ResetWorkExec();
    Job.Build(24, 6);
    Job.Attach(gWorkThread, XOptions);
    WorkFrame().SetWPZ({5, 6, 7});
  }
  // Undoes SetUp in reverse order, while the base fixture is still set up.
  void TearDown() override {
    WorkFrame().SetWPZ({});
    ResetWorkExec();
    TWorkRunFixture<4>::TearDown();
  }
};

TEST_F(StartWorkRunTest, AnEngravingStartsFromItsFrameWithTheZeroPointInTheTaskRecord) {
  gWorkThread.Command.TaskStartFrame = 3;
  // Stale values on purpose: WorkTraceId must become TR_BMP and the exit code EXIT_DONE, so
  // neither check below can pass on what was left there.
  gWorkThread.Command.WorkTraceId = -1;
  gWorkThread.Loop.WFrame = 0;
  gWorkThread.Results.MCmdExitCode = EXIT_ERROR;
  Sim.StartRasterRun();
  ASSERT_EQ(StartWork(MCMD_ENGRAVE), 1);
  {
    // The worker may already be running, so the shared record is read under its lock.
    std::lock_guard lock(gWorkThread.WorkLock);
    EXPECT_EQ(gWorkThread.Command.WorkTraceId, TR_BMP);
    EXPECT_EQ(gWorkThread.Task.WZero, (std::array<int32_t, 3>{5, 6, 7}));
    EXPECT_FALSE(gWorkThread.Command.IsVecWork);
  }
  WaitEnd();
  EXPECT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.MCmd, MCMD_ENGRAVE);
  // The first frame the controller took was the start frame.
  const std::vector<TSimAction> actions = Sim.WorkSnapshot().Actions;
  const auto first = std::find_if(actions.begin(), actions.end(),
                                  [](const TSimAction& a) { return a.Act != ACT_NULL; });
  ASSERT_NE(first, actions.end());
  EXPECT_EQ(first->Data.Frame, 3);
}

// The window clears the task's resume flags once the resumed job shows progress, which can come
// before the worker builds its command block: the block still says the job is resumed.
TEST_F(StartWorkRunTest, AResumedEngravingTellsTheControllerThoughTheWindowClearedTheFlag) {
  gWorkThread.Command.TaskStartFrame = 3;
  gWorkThread.Command.IsResume_SaveExit = true;
  Sim.StartRasterRun();
  ASSERT_EQ(StartWork(MCMD_ENGRAVE), 1);
  // Written after StartWork returned, so the worker may build its block before or after this; the
  // expected flag is the same either way.
  gWorkThread.Command.IsResume_SaveExit = false;
  WaitEnd();
  EXPECT_TRUE(Sim.WaitIdle());
  const std::vector<TMCmdBytes> blocks = Sim.Snapshot().CmdBlocks;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_NE(DeserializeMCmdBlock(blocks[0]).Flags & MC_RESUMED, 0u);
}

}  // namespace

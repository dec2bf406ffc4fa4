/*
 * Checks the yes/no questions that other code asks about the worker: whether its thread is active,
 * whether work runs or moves the machine, and whether a command is a service or a continued one.
 * The tests write flags, command and hub state straight into the global gWorkThread, without
 * starting the work thread, and compare the answers. That object outlives a test, so a value left
 * behind would leak into the next one. Dialog states come from a fake main frame that lives only
 * inside the test that needs it.
 */
#include "link/worker/work_queries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"

namespace {

// Puts the worker's flags back to idle around each test.
class WorkQueries : public ::testing::Test {
 protected:
  void SetUp() override { Idle(); }
  void TearDown() override { Idle(); }
  static void Idle() {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Flags.StartPending = false;
    gWorkThread.Handshake.IsRsErrDlgShown = false;
    gWorkThread.Flags.IsShutdown = false;
    gWorkThread.Command.IsResume_SaveExit = false;
    gWorkThread.Command.IsResume_Continue = false;
    gWorkThread.Command.MCmd = 0;
    gWorkThread.Link.HubState = HS_DISABLE;
  }
  // An engraving that the controller is working on.
  static void Engraving() {
    // All three values are needed together for IsWorkExecuting to answer true; the tests below
    // start from here and change one at a time.
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.Command.MCmd = MCMD_ENGRAVE;
    gWorkThread.Link.HubState = HS_WORK;
  }
};

}  // namespace

TEST_F(WorkQueries, RunningCountsThreadStartAndOptionallyTheResumeDialog) {
  EXPECT_FALSE(IsWorkRunning(false));
  EXPECT_FALSE(IsWorkRunning(true));
  gWorkThread.Flags.StartPending = true;
  EXPECT_TRUE(IsWorkRunning(false));
  gWorkThread.Flags.StartPending = false;
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_TRUE(IsWorkRunning(false));
  gWorkThread.Flags.WorkRunning = false;

  TFakeMainFrame frame;
  frame.ResumeDialogOpen = true;
  // With both thread flags off, the open dialog is the only sign of work, and it counts only when
  // the argument is true.
  EXPECT_FALSE(IsWorkRunning(false));
  EXPECT_TRUE(IsWorkRunning(true));
}

// The user interface asks these on every poll: they answer while the worker holds its lock.
TEST_F(WorkQueries, TheBusyQueriesDoNotWaitForTheWorkLock) {
  std::unique_lock lock(gWorkThread.WorkLock);
  Engraving();
  // The queries run on a second thread because this one owns the lock; a query that took it would
  // block there and show up as a timeout.
  auto answers = std::async(std::launch::async, [] {
    return std::vector<bool>{IsWorkThreadActive(), IsWorkRunning(false), IsWorkRunning(true),
                             IsWorkExecuting()};
  });
  const std::future_status status = answers.wait_for(std::chrono::seconds(10));
  // The lock must go before the assertion: a future from std::async waits for its task when
  // destroyed, so leaving the test early with the lock held would hang on a blocked query.
  lock.unlock();
  ASSERT_EQ(status, std::future_status::ready);
  EXPECT_EQ(answers.get(), std::vector<bool>(4, true));
}

TEST_F(WorkQueries, TheThreadIsActiveWhileItsStartIsPendingOrItRuns) {
  const struct {
    bool Pending, Running, Active;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    gWorkThread.Flags.StartPending = c.Pending;
    gWorkThread.Flags.WorkRunning = c.Running;
    // A failure prints the two inputs as digits, so "10" means pending but not running.
    EXPECT_EQ(IsWorkThreadActive(), c.Active) << c.Pending << c.Running;
  }
}

TEST_F(WorkQueries, ExecutingNeedsMovingWorkInTheControllersWorkingStates) {
  EXPECT_FALSE(IsWorkExecuting());
  for (int mcmd : {MCMD_ENGRAVE, MCMD_SURF, MCMD_VECTOR}) {
    for (int hub : {HS_WAIT, HS_WORK}) {
      Engraving();
      gWorkThread.Command.MCmd = mcmd;
      gWorkThread.Link.HubState = hub;
      EXPECT_TRUE(IsWorkExecuting()) << mcmd << " " << hub;
      // A start that is still pending counts like a running thread, so the same command and state
      // must give true again.
      gWorkThread.Flags.WorkRunning = false;
      gWorkThread.Flags.StartPending = true;
      EXPECT_TRUE(IsWorkExecuting()) << "pending " << mcmd << " " << hub;
      gWorkThread.Flags.StartPending = false;
    }
  }
  Engraving();
  // The state stays HS_WORK in this loop, so the command alone turns the answer to false.
  for (int mcmd : {MCMD_INFO, MCMD_TOUCH, MCMD_MOVEPOS, MCMD_TEST, MCMD_RKBD, MCMD_SWTOOL}) {
    gWorkThread.Command.MCmd = mcmd;
    EXPECT_FALSE(IsWorkExecuting()) << mcmd;
  }
  gWorkThread.Command.MCmd = MCMD_ENGRAVE;
  for (int hub : {HS_BUSY, HS_SETUP, HS_ERROR, HS_READY, HS_DISABLE}) {
    gWorkThread.Link.HubState = hub;
    EXPECT_FALSE(IsWorkExecuting()) << hub;
  }
}

TEST_F(WorkQueries, ExecutingStopsWhileADialogIsOpenOrTheThreadShutsDown) {
  Engraving();
  gWorkThread.Handshake.IsRsErrDlgShown = true;
  EXPECT_FALSE(IsWorkExecuting());
  gWorkThread.Handshake.IsRsErrDlgShown = false;
  gWorkThread.Flags.IsShutdown = true;
  EXPECT_FALSE(IsWorkExecuting());
  gWorkThread.Flags.IsShutdown = false;

  TFakeMainFrame frame;
  EXPECT_TRUE(IsWorkExecuting());
  frame.PauseDialogOpen = true;
  EXPECT_FALSE(IsWorkExecuting());
  frame.PauseDialogOpen = false;
  frame.ResumeDialogOpen = true;
  EXPECT_FALSE(IsWorkExecuting());
  // The resume dialog alone counts as running work, but not as moving the machine.
  gWorkThread.Flags.WorkRunning = false;
  EXPECT_TRUE(IsWorkRunning(true));
  EXPECT_FALSE(IsWorkExecuting());
}

TEST_F(WorkQueries, ServiceCommandsAreThoseThatDoNoWork) {
  // Codes outside the list must answer false, so the whole range 0 to 15 is compared, not just the
  // service codes.
  for (int mcmd = 0; mcmd <= 15; ++mcmd) {
    const bool service = mcmd == MCMD_INFO || mcmd == MCMD_RDSETUP || mcmd == MCMD_WRSETUP ||
                         mcmd == MCMD_TEST || mcmd == MCMD_DINFO || mcmd == MCMD_RKBD;
    EXPECT_EQ(IsServiceMCmd(mcmd), service) << mcmd;
  }
}

TEST_F(WorkQueries, ContinueIsEitherResumeFlag) {
  EXPECT_FALSE(IsContinueActive());
  gWorkThread.Command.IsResume_SaveExit = true;
  EXPECT_TRUE(IsContinueActive());
  gWorkThread.Command.IsResume_SaveExit = false;
  gWorkThread.Command.IsResume_Continue = true;
  EXPECT_TRUE(IsContinueActive());
}

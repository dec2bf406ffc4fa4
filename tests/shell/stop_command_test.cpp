// The Stop command against an engraving on the real work thread and the simulated controller.

#include "shell/stop_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/work_run_fixture.h"
#include "support/engraving_task.h"

namespace {

using StopCommand = TWorkRunFixture<4>;

TEST_F(StopCommand, EndsARunningEngravingAndTheControllerStopsAndStandsIdle) {
  SetEngravingTask(gWorkThread, XOptions);
  // Far more work than the test ever lets it do.
  Sim.With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 1000000}}; });
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  ASSERT_TRUE(WaitFor([] { return gWorkThread.Link.HubState == HS_WORK; }));

  // The work thread may hold its lock across an exchange: the command does not wait for it.
  std::atomic<bool> held = false;
  std::atomic<bool> release = false;
  std::thread holder([&] {
    std::lock_guard lock(gWorkThread.WorkLock);
    held = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_TRUE(WaitFor([&] { return held.load(); }));
  const size_t sentBefore = Sim.Snapshot().Commands().size();
  OnProcessStop();
  EXPECT_TRUE(gWorkThread.Flags.StopWorkFlag);
  release = true;
  holder.join();

  WaitEnd();
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(user.Shown(), 0) << "link error";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_STOP);
  // At most the polls already under way before the stop reached the controller, then the stop
  // and the look at the stopped controller.
  const TSimModel m = Sim.Snapshot();
  const std::vector<int> cmds = m.Commands();
  ASSERT_GE(cmds.size(), sentBefore + 2);
  EXPECT_LE(cmds.size() - sentBefore, 4u);
  for (size_t i = sentBefore; i + 2 < cmds.size(); ++i) EXPECT_EQ(cmds[i], CMD_PC_GET) << i;
  EXPECT_EQ(cmds[cmds.size() - 2], CMD_PC_STOP);
  EXPECT_EQ(cmds.back(), CMD_PC_VIEW);
  EXPECT_EQ(m.HubState, HS_READY);
  // The worker shows the machine idle and no job running.
  EXPECT_EQ(gWorkThread.Link.HubState, HS_READY);
  EXPECT_FALSE(IsWorkRunning(true));
  EXPECT_FALSE(IsWorkExecuting());
}

TEST_F(StopCommand, TheNextJobStartsUnstopped) {
  gWorkThread.Flags.StopWorkFlag = false;
  OnProcessStop();
  SetEngravingTask(gWorkThread, XOptions);
  Sim.With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 3}}; });
  EXPECT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  EXPECT_EQ(Sim.Snapshot().Last(CMD_PC_STOP), nullptr);
}

}  // namespace

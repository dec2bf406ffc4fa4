// The work monitor against the real work thread and the simulated controller, with the test's
// thread in the user interface's place: each pass polls the running job as the idle step does,
// and the operator's answers go through the monitor's own calls. The paths where the two
// threads meet most, the pause and its answers and a broken link, run here under
// ThreadSanitizer too.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "link/work_run_fixture.h"
#include "link/worker/work_queries.h"
#include "work/frame/work_frame.h"
#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_boxes.h"
#include "work/monitor/work_monitor.h"

namespace monitor_thread {

class MonitorThreadTest : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    ResetWorkExec();
    SetWorkFrame(&Boxes);
    Job.Build(16, 12);
  }
  void TearDown() override {
    SetWorkFrame(nullptr);
    TWorkRunFixture<4>::TearDown();
    ResetWorkExec();
  }

  // Starts the engraving on the controller with the faults.
  void Start(const TSimFrameFaults& faults) {
    Job.Attach(gWorkThread, XOptions);
    Sim.StartRasterRun(faults);
    ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  }
  // Polls as the idle passes do, with the operator's answer after each poll, until the job has
  // ended; false when it took longer than the limit (real time).
  template <typename TAnswer>
  bool PollUntilEnd(TAnswer answer, int realMs = 60000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (IsWorkThreadActive()) {
      PollWorkStatus(false);
      answer();
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    JoinWorkThread();
    PollWorkStatus(true);
    return true;
  }

  TMonitorWorkFrame Boxes;
};

TEST_F(MonitorThreadTest, APauseIsShownAndContinueRunsTheJobToItsEnd) {
  Start({.PauseAfter = 4, .PauseReasons = 0x40});
  bool resumed = false;
  ASSERT_TRUE(PollUntilEnd([&] {
    if (Boxes.PauseOpen && !resumed) {
      RequestResume();
      resumed = true;
    }
  }));
  EXPECT_EQ(Boxes.PauseShown, (std::vector<int32_t>{0x50}));
  EXPECT_FALSE(Boxes.PauseOpen) << "closed once the job ran on";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
}

TEST_F(MonitorThreadTest, APauseThatMayResumeAtOnceRunsOnWithoutADialog) {
  Start({.PauseAfter = 4, .PauseReasons = 0x80});
  ASSERT_TRUE(PollUntilEnd([] {}));
  EXPECT_TRUE(Boxes.PauseShown.empty());
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
}

TEST_F(MonitorThreadTest, StopDuringAPauseEndsTheJob) {
  Start({.PauseAfter = 4});
  ASSERT_TRUE(PollUntilEnd([this] {
    if (Boxes.PauseOpen) gWorkThread.Flags.StopWorkFlag = true;
  }));
  EXPECT_EQ(Boxes.PauseShown.size(), 1u);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_STOP);
}

TEST_F(MonitorThreadTest, ABrokenLinkKeepsTheErrorBoxUntilTheControllerIsBack) {
  Start({.SilentAfter = 4});
  ASSERT_TRUE(PollUntilEnd([this] {
    if (Boxes.RsErrShows > 2) Sim.With([](TSimModel& m) { m.Silent = false; });
  }));
  EXPECT_GT(Boxes.RsErrShows, 2);
  EXPECT_EQ(Boxes.RsErrCloses, 1);
  EXPECT_FALSE(gWorkThread.Handshake.IsRsErrDlgShown);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
}

TEST_F(MonitorThreadTest, StopInTheErrorBoxEndsTheJobWithTheLinkError) {
  Start({.SilentAfter = 4});
  ASSERT_TRUE(PollUntilEnd([this] {
    if (Boxes.RsErrShows > 2) gWorkThread.Handshake.RsErrStopFlag = true;
  }));
  EXPECT_EQ(Boxes.RsErrCloses, 1);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  Sim.With([](TSimModel& m) { m.Silent = false; });
}

}  // namespace monitor_thread

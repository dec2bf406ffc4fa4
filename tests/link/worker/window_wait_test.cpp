// The window never waits on the worker for longer than a short moment while a command runs:
// neither while the controller is silent and the communication-error dialog is up, nor while
// an engraving starts. The real work thread runs against the simulated controller; a polling
// thread stands in for the window's polls, and the modal wait loop itself is timed through its
// host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/frame/clock.h"
#include "link/exchange/mx_protocol.h"
#include "link/window_poller.h"
#include "link/work_run_fixture.h"
#include "link/modal/modal_mcmd.h"
#include "support/blocked_time.h"
#include "support/engraving_task.h"

namespace {

constexpr int kClockFactor = 2;
// The longest the window may stand still waiting for the worker (ms spent blocked, not those a
// loaded machine kept it from running).
constexpr double kMaxWaitMs = 100;
// DoModalMCmd sleeps this long (clock time) after the thread has ended.
constexpr double kAfterEndMs = 100;

// The user-interface thread's side of a modal command. Esc comes escAfterMs (clock time) after
// the communication-error dialog first shows. The time between two calls to the host, outside
// them, is what the wait loop spent on its own: its look at the worker's flags.
class TTimedModalHost final : public IModalMCmdHost {
 public:
  explicit TTimedModalHost(uint32_t escAfterMs) : EscAfterMs(escAfterMs) {}

  void BeginWait() override {}
  void EndWait() override {}
  void ShowRsErrorDlg(int) override {
    Begin();
    if (!DialogAtMs) DialogAtMs = std::max<uint32_t>(Clock().TickMs(), 1);
    End();
  }
  void CloseRsErrorDlg() override {
    Begin();
    ++Closed;
    End();
  }
  bool TakeEscape() override {
    Begin();
    const bool now = !EscAtMs && DialogAtMs && Clock().TickMs() - DialogAtMs >= EscAfterMs;
    if (now) EscAtMs = std::max<uint32_t>(Clock().TickMs(), 1);
    End();
    return now;
  }
  void UpdateEscRemoteDlg() override {
    Begin();
    End();
  }
  void Pump(uint32_t ms) override {
    Begin();
    Clock().SleepMs(ms);
    End();
  }
  void ShowWorkError(int, int, int) override {
    Begin();
    End();
  }
  // Comes after the loop, the sleep after the thread's end and the take-back of the thread.
  void UpdateToolDlgs() override {
    EndAtMs = Clock().TickMs();
    if (LastEnd) EndGapMs = ThreadBlockedMs() - *LastEnd;
    LastEnd.reset();
  }

  uint32_t DialogAtMs = 0;
  uint32_t EscAtMs = 0;
  uint32_t EndAtMs = 0;
  int Closed = 0;
  double LongestGapMs = 0;
  double EndGapMs = -1;

 private:
  void Begin() {
    if (LastEnd) LongestGapMs = std::max(LongestGapMs, ThreadBlockedMs() - *LastEnd);
  }
  void End() { LastEnd = ThreadBlockedMs(); }

  const uint32_t EscAfterMs;
  std::optional<double> LastEnd;  // ThreadBlockedMs at the last call's end
};

using WindowWaitTest = TWorkRunFixture<kClockFactor>;

TEST_F(WindowWaitTest, ASilentControllerDoesNotFreezeTheWindowAndEscEndsTheCommandAtOnce) {
  Sim.With([](TSimModel& m) { m.SilentAfterCmd = CMD_PC_RESET; });
  TTimedModalHost host(300);
  TWindowPoller window;
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, -1, host), 0);
  window.Stop();

  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  ASSERT_NE(host.EscAtMs, 0u) << "the communication-error dialog never showed";
  EXPECT_EQ(host.Closed, 1);
  // The thread had ended when the loop gave way to the sleep before the panels' refresh.
  EXPECT_LE(host.EndAtMs - kAfterEndMs - host.EscAtMs, 1000) << "clock ms from Esc to the end";
  EXPECT_LT(window.LongestMs(), kMaxWaitMs) << window.LongestCall();
  EXPECT_LT(host.LongestGapMs, kMaxWaitMs) << "the modal wait loop's look at the worker";
  EXPECT_GE(host.EndGapMs, 0);
  EXPECT_LT(host.EndGapMs, kMaxWaitMs + kAfterEndMs / kClockFactor)
      << "from the loop's end to the thread taken back";
  const std::vector<int> cmds = Sim.Snapshot().Commands();
  EXPECT_EQ(cmds, (std::vector<int>{CMD_PC_VIEW, CMD_PC_RESET}));
}

TEST_F(WindowWaitTest, AnEngravingStartDoesNotStallTheWindow) {
  StartLog();
  SetEngravingTask(gWorkThread, XOptions);
  TWindowPoller window;
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE) << LogText();
  window.Stop();
  // The block and its table went out, and with them the settle after the tables.
  const TSimModel m = Sim.Snapshot();
  EXPECT_EQ(m.CmdBlocks.size(), 1u);
  EXPECT_EQ(m.Tables.size(), 1u);
  EXPECT_LT(window.LongestMs(), kMaxWaitMs) << window.LongestCall();
}

}  // namespace

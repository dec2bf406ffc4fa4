/*
 * Runs modal commands through the real worker against a simulated controller and checks what the
 * caller and the user see. DoModalMCmd starts the command, waits while calling the host for
 * pumping, Esc and the link error dialog, and then refreshes the panels, ends the wait and reports
 * a failure if asked to. A finished command leaves its exit code and IsFinished in gWorkThread
 * until that end is consumed, and tests check both. TRecordingHost stands for the windows; the
 * last tests go without it and use the scripted services.
 */
#include "link/modal/modal_mcmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "common/frame/clock.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/work_run_fixture.h"
#include "link/worker/work_queries.h"
#include "support/scripted_ui.h"

namespace {

// The user interface's side of a modal command, recorded.
class TRecordingHost : public IModalMCmdHost {
 public:
  // Whether the command's thread ran when the wait began and ended.
  void BeginWait() override { Steps.push_back(IsWorkThreadActive() ? "wait (busy)" : "wait"); }
  // The step tables expect no "(busy)", so a wait that begins after the thread has started or ends
  // before it has stopped fails the comparison.
  void EndWait() override { Steps.push_back(IsWorkThreadActive() ? "end (busy)" : "end"); }
  void ShowRsErrorDlg(int remainingMs) override {
    std::lock_guard lock(Lock);
    Remaining.push_back(remainingMs);
  }
  void CloseRsErrorDlg() override { ++Closed; }
  // With EscapeAfter = 3 the calls give false, false, true; the counter then rests at 0 and no
  // further Esc comes.
  bool TakeEscape() override { return EscapeAfter > 0 && --EscapeAfter == 0; }
  void UpdateEscRemoteDlg() override { ++EscRemoteUpdates; }
  // Sleeps through Clock() so that the modal loop's wait follows the clock the test has in force.
  void Pump(uint32_t ms) override { Clock().SleepMs(ms); }
  void ShowWorkError(int exitCode, int hubErr, int detail) override {
    Errors.push_back({exitCode, hubErr, detail});
    Steps.push_back("error");
  }
  void UpdateToolDlgs() override {
    ++PanelRefreshes;
    Steps.push_back("panels");
  }

  // Returns a copy made under the lock, so the caller can go through it without holding the lock.
  std::vector<int> Shown() {
    std::lock_guard lock(Lock);
    return Remaining;
  }

  // Esc comes with the n-th look at the keyboard while the dialog is up; 0 never.
  int EscapeAfter = 0;
  std::atomic<int> Closed{0};
  int EscRemoteUpdates = 0;
  int PanelRefreshes = 0;
  struct TError {
    int Exit, HubErr, Detail;
  };
  std::vector<TError> Errors;
  // The wait, the panels' refresh and the error message in their order.
  std::vector<std::string> Steps;

 private:
  std::mutex Lock;
  std::vector<int> Remaining;
};

using ModalMCmdTest = TWorkRunFixture<4>;

TEST_F(ModalMCmdTest, ACommandThatEndsDoneSucceedsAndItsEndIsConsumed) {
  TRecordingHost host;
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_ESC_REMOTE, -1, -1, host), 1);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // The end was consumed, so the worker counts as free and a next command would be accepted.
  EXPECT_FALSE(gWorkThread.Flags.IsFinished);
  EXPECT_FALSE(gWorkThread.Flags.IsModal);
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_GT(host.EscRemoteUpdates, 0);
  EXPECT_EQ(host.PanelRefreshes, 1);
  EXPECT_EQ(IsWorkThreadBusy(true, false), 0);
}

TEST_F(ModalMCmdTest, AGivenPortStandsInForTheOptionsPortWithoutChangingThem) {
  XOptions.MxPort = 101;
  // The options in force keep their port while the command runs on the given one.
  class TPortWatch final : public TRecordingHost {
   public:
    // Pump is called from inside the wait, which makes it the place to see the options while the
    // command is under way.
    void Pump(uint32_t ms) override {
      Ports.push_back(XOptions.MxPort);
      TRecordingHost::Pump(ms);
    }
    std::vector<int> Ports;
  } host;
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, 0, kPort, 0, host), 1);
  // all_of is true for an empty list, so the check below would prove nothing without at least one
  // sample.
  ASSERT_FALSE(host.Ports.empty());
  EXPECT_TRUE(std::all_of(host.Ports.begin(), host.Ports.end(), [](int p) { return p == 101; }));
  EXPECT_EQ(XOptions.MxPort, 101);
  // Port -1 means the port of the options, here 101, which cannot be opened. The earlier success
  // therefore came from kPort alone.
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, 0, -1, 0), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSNOACCESS);
}

TEST_F(ModalMCmdTest, WithoutAnErrorTimeAWorkCommandGivesUpAtOnceOnALinkError) {
  gWorkThread.Command.TaskTraceId = 0;
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_START; });
  TRecordingHost host;
  // Counted before the command, to show afterwards that a command broken off by a link error
  // leaves no thread behind.
  const int threads = ThreadCount();
  EXPECT_EQ(DoModalMCmd(MCMD_TOUCH, 0, -1, 0, host), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  EXPECT_TRUE(host.Shown().empty());
  EXPECT_EQ(DoneRsChannel(), 0);
  EXPECT_EQ(ThreadCount(), threads);
}

TEST_F(ModalMCmdTest, TheErrorDialogCountsDownAndGivesUpWhenItsTimeIsOut) {
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_START; });
  TRecordingHost host;
  // The fourth argument is the error time in milliseconds: 0 gives up without a dialog, 1500 lets
  // it count down, and -1 takes XOptions.TimeRsErr.
  EXPECT_EQ(DoModalMCmd(MCMD_TOUCH, 0, -1, 1500, host), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  const std::vector<int> shown = host.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.front(), 1500);
  EXPECT_EQ(shown.back(), 0);
  // Sorted when read backwards means the time never rises; equal neighbours are allowed, so 1500,
  // 900, 900, 0 would pass.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_EQ(host.Closed, 1);
  EXPECT_FALSE(gWorkThread.Handshake.IsRsErrDlgShown);
}

TEST_F(ModalMCmdTest, EscWhileTheErrorDialogIsShownEndsTheCommand) {
  // Long enough that the time cannot run out during the test. Time still remaining at the end then
  // shows that Esc ended the command.
  XOptions.TimeRsErr = 1000000;
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_START; });
  TRecordingHost host;
  host.EscapeAfter = 3;
  EXPECT_EQ(DoModalMCmd(MCMD_TOUCH, 0, -1, -1, host), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  const std::vector<int> shown = host.Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_GT(shown.back(), 0);
}

// The wait covers the whole command; the user's input is free again before the message of a
// failed command asks for it.
TEST_F(ModalMCmdTest, TheWaitSpansTheCommandAndEndsBeforeItsErrorIsShown) {
  struct TCase {
    const char* Name;
    bool Fails;
    std::vector<std::string> Steps;
  };
  const TCase cases[] = {
      {"done", false, {"wait", "panels", "end"}},
      {"failed", true, {"wait", "panels", "end", "error"}},
  };
  for (const TCase& c : cases) {
    // Header[0] is the controller's firmware version. The program accepts 98, and 99 makes the
    // command fail with EXIT_VERDIF.
    Sim.With([&c](TSimModel& m) { m.Header[0] = c.Fails ? 99 : 98; });
    TRecordingHost host;
    EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR, -1, 0, host), c.Fails ? 0 : 1) << c.Name;
    EXPECT_EQ(host.Steps, c.Steps) << c.Name;
  }
  XOptions.MxPort = 101;  // the thread ends at once: the wait still ends
  TRecordingHost host;
  // The command fails, but without MODAL_SHOW_ERROR no "error" step follows.
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, 0, -1, 0, host), 0);
  EXPECT_EQ(host.Steps, (std::vector<std::string>{"wait", "panels", "end"}));
}

TEST_F(ModalMCmdTest, AFailedCommandIsReportedAndItsEndConsumed) {
  Sim.With([](TSimModel& m) { m.Header[0] = 99; });
  TRecordingHost host;
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR, -1, 0, host), 0);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].Exit, EXIT_VERDIF);
  // Showing the error consumes it: the exit code goes back to EXIT_DONE although the call returned
  // 0. A caller that needs the cause afterwards must pass MODAL_KEEP_EXIT_CODE, as the second call
  // does.
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  EXPECT_FALSE(gWorkThread.Flags.IsFinished);

  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_KEEP_EXIT_CODE, -1, 0, host), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_VERDIF);
}

// The worker keeps which side is the newer for the message: a newer firmware makes the program
// the side to update; the next command starts without the mark.
TEST_F(ModalMCmdTest, TheWorkerMarksAControllerOfNewerFirmware) {
  struct TCase {
    uint8_t Version;
    bool Newer;
  };
  TRecordingHost host;
  // The order matters: 97 comes right after 99 and fails with the same exit code, so a mark left
  // over from the newer firmware would show.
  for (const TCase c : {TCase{99, true}, TCase{97, false}, TCase{98, false}}) {
    Sim.With([&c](TSimModel& m) { m.Header[0] = c.Version; });
    EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_KEEP_EXIT_CODE, -1, 0, host), c.Version == 98 ? 1 : 0)
        << int(c.Version);
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, c.Version == 98 ? EXIT_DONE : EXIT_VERDIF)
        << int(c.Version);
    EXPECT_EQ(gWorkThread.Results.IsVersionMsgNewer.load(), c.Newer) << int(c.Version);
  }
}

TEST_F(ModalMCmdTest, AnotherBoardIsLeftForTheSettingsTransfer) {
  Sim.With([](TSimModel& m) { m.Header = MakeSimHeader(1, 1); });
  TRecordingHost host;
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR, -1, 0, host), 0);
  // A board difference is not reported even with MODAL_SHOW_ERROR. Its exit code and IsFinished
  // stay set, so whoever handles the transfer can still find them.
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_BOARDDIF);
  EXPECT_TRUE(gWorkThread.Flags.IsFinished);
}

TEST_F(ModalMCmdTest, ABusyWorkerRefusesTheCommandWithBothKinds) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  gWorkThread.Command.MCmd = MCMD_ENGRAVE;
  // The flag and the command code alone make the worker look busy; no thread runs that would clear
  // the flag, so the test does it after the call.
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, 0), 0);
  gWorkThread.Flags.WorkRunning = false;
  const auto shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Can't process command (code 1) because of previous command (code 5) was not "
            "finished.");
  EXPECT_EQ(ui.StatusText(), "Waiting for work thread is finish...");
  // Waiting first lets a command sent by mistake reach the simulator's list before it is checked
  // for being empty.
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(Sim.Snapshot().Exchanges.empty());
}

}  // namespace

TEST_F(ModalMCmdTest, WithoutWindowsAFailedCommandShowsItsMessageThroughTheServices) {
  XOptions.MxPort = 99;  // no such port: the link cannot be opened
  TScriptedUi ui;
  // The answer is queued before the call, because the message is shown and answered inside
  // DoModalMCmd.
  ui.Answer(IDOK);
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR, -1, 0), 0);
  const auto shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "can't access COM port");
  EXPECT_EQ(shown[0].Caption, "Error (machine num. COM99)");
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE) << "the error was shown and consumed";
}

// The work thread works from the options its command started with, so the options in force may
// be assigned at any time while it runs; the machine id it reads goes back to the options in
// force. The ThreadSanitizer build runs these tests to find any read of the options in force
// left on the work thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "common/options/options_record.h"
#include "link/exchange/mx_cmd_block_build.h"
#include "link/rs_err_dialog_player.h"
#include "link/work_run_fixture.h"
#include "link/worker/start_work.h"
#include "support/engraving_task.h"
#include "trace/scan_timer_period.h"
#include "trace/trace_kinds.h"

namespace {

using WorkOptionsTest = TWorkRunFixture<4>;

// Options that differ from o in what the work thread reads: another board and drive, work mode,
// port, log switches and engraving values.
TOptions OtherOptions(const TOptions& o) {
  TOptions other = o;
  other.BoardIC = 1;
  other.DriveIC = 1;
  other.Mode = MD_MILL;
  other.MxPort = 101;
  other.IsLogFile = 0;
  other.IsLogDetail = 1;
  other.IsLaserEngrave = 1;
  other.AccRampMkm += 160;
  other.AccRampTurboMkm += 160;
  other.TzLaserDelay += 5;
  other.VzMaxPrescan += 100;
  other.DxPScanMkm += 50;
  other.StepX *= 2;
  return other;
}

// Assigns the options in force every millisecond, as the options dialog may, while it lives.
// It holds the work lock for each assignment, as the user-interface thread does while a command
// may run: the command writes the machine id into the options in force.
class TOptionsAssigner {
 public:
  explicit TOptionsAssigner(const TOptions& o)
      : Thread([this, o] {
          while (!Stop) {
            {
              std::lock_guard lock(gWorkThread.WorkLock);
              XOptions = o;
            }
            ++Assignments;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~TOptionsAssigner() {
    Stop = true;
    Thread.join();
  }
  std::atomic<int> Assignments{0};

 private:
  std::atomic<bool> Stop{false};
  std::thread Thread;
};

TEST_F(WorkOptionsTest, AnEngravingWorksFromItsOptionsWhileTheOptionsInForceChange) {
  StartLog();
  const TOptions started = XOptions;
  TWorkThread& w = gWorkThread;
  SetEngravingTask(w, started);
  Sim.With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 3}}; });
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  {
    const TOptionsAssigner assigner(OtherOptions(started));
    WaitEnd();
    EXPECT_GT(assigner.Assignments, 10);
  }
  EXPECT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(user.Shown(), 0) << "link error";
  // Another port, board or drive would have ended the command before the engraving.
  ASSERT_EQ(w.Results.MCmdExitCode, EXIT_DONE);

  // The command's options are those it started with, and the machine id it read.
  TOptions expected = started;
  expected.SetupHeader = static_cast<int>(Sim.Snapshot().MachineId);
  EXPECT_TRUE(w.Opt == expected);
  // The block the controller got is the one those options give: built again now, with them in
  // force as well, since a read of the options in force during the command found the others.
  XOptions = started;
  // The block carries the work's start frame, which the work loop has moved on from since.
  w.Loop.WFrame = 1;
  const TSimModel m = Sim.Snapshot();
  ASSERT_EQ(m.CmdBlocks.size(), 1u);
  EXPECT_EQ(m.CmdBlocks[0], SerializeMCmdBlock(BuildMCmdBlock(w, w.CmdBlock.Date)));
  EXPECT_EQ(w.Loop.ScanTimerPeriod, GetScanTimerPeriod(&w.WorkLyr->Material, TR_BMP, started));
  // The thread logged to its end, as its options said.
  const std::string log = LogText();
  EXPECT_NE(log.find("Enter work loop"), std::string::npos) << log;
  EXPECT_NE(log.find("Finish, stop thread"), std::string::npos) << log;
}

TEST_F(WorkOptionsTest, TheMachineIdReadByInfoGoesToTheOptionsInForce) {
  Sim.With([](TSimModel& m) { m.MachineId = 0x00ABCDEF; });
  XOptions.SetupHeader = 0;
  ASSERT_EQ(Run(MCMD_INFO), EXIT_DONE);
  EXPECT_EQ(XOptions.SetupHeader, 0x00ABCDEF);
  EXPECT_EQ(gWorkThread.Opt.SetupHeader, 0x00ABCDEF);
}

TEST_F(WorkOptionsTest, TheBoardCheckReadsTheCommandsOptionsAlone) {
  // The options dialog's edit copy names another board: the check does not look at it.
  const TOptions editCopy = XOptionsEdit;
  XOptionsEdit = OtherOptions(XOptions);
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_DONE);
  XOptionsEdit = editCopy;
  // Options with another board in force when the command starts are the command's.
  XOptions.BoardIC = 1;
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_BOARDDIF);
}

}  // namespace

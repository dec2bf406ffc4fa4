// Machine commands from start to exit code on the real work thread and the simulated
// controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "link/modal/modal_mcmd.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/wire/tone_tables.h"
#include "link/work_run_fixture.h"
#include "support/engraving_task.h"

namespace {

using WorkRunTest = TWorkRunFixture<4>;

bool Contains(const std::vector<int>& cmds, int cmd) {
  return std::find(cmds.begin(), cmds.end(), cmd) != cmds.end();
}

TEST_F(WorkRunTest, ReadWriteReadRoundTripLeavesTheWrittenSetupInTheController) {
  ASSERT_EQ(Run(MCMD_RDSETUP), EXIT_DONE);
  // The exact list also fixes the order: view, then reset, then the read.
  EXPECT_EQ(Sim.Snapshot().Commands(),
            (std::vector<int>{CMD_PC_VIEW, CMD_PC_RESET, CMD_PC_RDSETUP}));
  TSetupState wanted;
  {
    // The setup is shared with the work thread, so the copy is taken under its lock.
    std::lock_guard lock(gWorkThread.WorkLock);
    wanted = gWorkThread.Setup;
  }
  TSetupState held = Sim.Snapshot().SetupState();
  held.Header = wanted.Header;  // the controller sends its machine id there
  EXPECT_EQ(held, wanted);

  // Two fields are moved away from what the controller holds, so the later read can match only if
  // the write arrived.
  wanted.VxFast -= 10;
  wanted.AccRampMkm += 16;
  gWorkThread.Setup = wanted;
  ASSERT_EQ(Run(MCMD_WRSETUP), EXIT_DONE);
  // An offset of -1 means that the setup read back showed no difference that counts.
  EXPECT_EQ(gWorkThread.Results.SetupDiffOffset, -1);
  ASSERT_EQ(Sim.Snapshot().SetupWrites.size(), 1u);

  // The worker's copy is emptied first; otherwise the final comparison could pass on values left
  // from the write.
  gWorkThread.Setup = TSetupState();
  ASSERT_EQ(Run(MCMD_RDSETUP), EXIT_DONE);
  EXPECT_EQ(SerializeSetupState(gWorkThread.Setup), SerializeSetupState(wanted));
  EXPECT_TRUE(gWorkThread.Flags.IsFinished);
  EXPECT_FALSE(gWorkThread.Flags.WorkRunning);
}

TEST_F(WorkRunTest, ASetupThatReadsBackDifferentlyCannotBeWritten) {
  // The controller keeps its old setup, so the read after the write finds the difference.
  Sim.With([](TSimModel& m) { m.IgnoreSetupWrites = true; });
  TOptions o = XOptions;
  o.IsEndSwOn = !o.IsEndSwOn;  // a flag of the word at byte 4
  gWorkThread.LoadSetupFromOptions(o);
  EXPECT_EQ(Run(MCMD_WRSETUP), EXIT_CANTWRSETUP);
  // The offset is in bytes from the start of the setup and names the word that differs.
  EXPECT_EQ(gWorkThread.Results.SetupDiffOffset, 4);

  // A difference in a word the controller fills itself does not count.
  o = XOptions;
  // The simulator still ignores writes, so this value never reaches it, and the command must end
  // as done all the same.
  o.ZMillScanClrMkm += 100;
  gWorkThread.LoadSetupFromOptions(o);
  EXPECT_EQ(Run(MCMD_WRSETUP), EXIT_DONE);
  EXPECT_EQ(gWorkThread.Results.SetupDiffOffset, -1);
}

TEST_F(WorkRunTest, AnotherProtocolVersionOrBoardEndsBeforeTheCommand) {
  Sim.With([](TSimModel& m) { m.Header[0] = 99; });
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_VERDIF);
  // The version is judged on the reply to the first view, so no reset or read follows it.
  EXPECT_EQ(Sim.Snapshot().Commands(), std::vector<int>{CMD_PC_VIEW});

  Sim.With([](TSimModel& m) {
    m.Exchanges.clear();
    // The whole header is replaced, which also removes the 99 set above; otherwise the version
    // check would end the command before the board is compared.
    m.Header = MakeSimHeader(1, 0);
  });
  EXPECT_EQ(Run(MCMD_WRSETUP), EXIT_BOARDDIF);
  EXPECT_TRUE(Sim.Snapshot().SetupWrites.empty());
  // A work command ends the same way before it starts anything.
  SetEngravingTask(gWorkThread, XOptions);
  EXPECT_EQ(Run(MCMD_ENGRAVE), EXIT_BOARDDIF);
  EXPECT_FALSE(Contains(Sim.Snapshot().Commands(), CMD_PC_START));
}

TEST_F(WorkRunTest, APortThatCannotBeOpenedSendsNothing) {
  // This port number is refused without any device path being set up for it.
  XOptions.MxPort = 101;
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_RSNOACCESS);
  XOptions.MxPort = 0;
  XOptions.LastMxPort = 8;  // MxPort 0 takes the last port used
  // Port 8 is pointed at a path that does not exist, so here the number is accepted but opening
  // the device fails.
  PointComPort(8, Home.Path + "/no-such-device");
  EXPECT_EQ(Run(MCMD_ENGRAVE), EXIT_RSNOACCESS);
  EXPECT_TRUE(gWorkThread.Results.IsRsInitErr);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.MCmd, 0);  // not changed
  // The simulator is allowed to settle first, so that bytes still on their way could not be missed
  // by the check for no exchanges.
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(Sim.Snapshot().Exchanges.empty());

  // The next command starts afresh.
  XOptions.MxPort = kPort;
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_DONE);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.MCmd, MCMD_RDSETUP);
}

TEST_F(WorkRunTest, DefaultEngravingSendsItsBlockAndTableAndEndsDone) {
  SetEngravingTask(gWorkThread, XOptions);
  Sim.With([](TSimModel& m) {
    // A value other than zero shows at the end that the closing coordinates really came from the
    // controller.
    m.State.X = 100;
    // Each pair is a hub state and how long the simulator stays in it, so the work passes from
    // waiting to working and then ends.
    m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 3}};
  });
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  const TSimModel m = Sim.Snapshot();
  EXPECT_EQ(m.Commands().front(), CMD_PC_VIEW);
  ASSERT_EQ(m.CmdBlocks.size(), 1u);
  const uint8_t* b = m.CmdBlocks[0].data();
  const TOptions& o = XOptions;
  const TMaterial& mat = gWorkThread.WorkLyr->Material;
  // Date and the Kind words cannot be known in advance, so the received bytes are compared with
  // the block the worker kept.
  const TMCmdBlock& sent = gWorkThread.CmdBlock;
  const struct {
    size_t Offset;
    int32_t Value;
  } words[] = {{0, static_cast<int32_t>(MC_DOT | MC_ZCTL)},
               {4, MCMD_ENGRAVE},
               {8, static_cast<int32_t>(sent.Date)},
               {12, 1},
               {16, -10000000},
               {20, INT_MAX},
               {24, INT_MAX},
               {28, mat.IsTurbo ? o.AccRampTurboMkm : o.AccRampMkm},
               {32, 0},
               {36, o.HStepImpact},
               {40, 0},
               {44, 0},
               {48, 0},
               {52, gWorkThread.Loop.ScanTimerPeriod},
               {56, sent.Kind[1]},
               {60, o.DxPScanMkm},
               {64, sent.Kind[3]},
               {68, sent.Kind[4]},
               {72, mat.CpStep}};
  // The block travels as little-endian 32-bit words; reading it by byte offset checks the layout
  // and not only the values.
  for (const auto& w : words) EXPECT_EQ(GetLe32(b + w.Offset), w.Value) << "byte " << w.Offset;
  // The table above would also accept a zero on both sides for the date and the timer period, so
  // these two are checked on their own.
  EXPECT_NE(sent.Date, 0u);
  EXPECT_GT(gWorkThread.Loop.ScanTimerPeriod, 0);
  // The impact machine gets table 0 alone: the amplitude curve as it is.
  ASSERT_EQ(m.Tables.size(), 1u);
  // The expected table is built from the same material by the function for tone tables, and all
  // 512 bytes are compared.
  std::array<uint8_t, 512> expected{};
  BuildToneTable(&mat, false, 0, expected.data());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m.Tables[0].begin()));
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.State.X, 100);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.ExitCode, EXIT_DONE);
}

TEST_F(WorkRunTest, TheLaserTypeDecidesTheTablesSent) {
  const struct {
    int LaserType;
    int Mask;
    // Mask has bit n set for each table n listed here: 0x3 stands for tables 0 and 1, and 0x2 for
    // table 1 alone.
    std::vector<int> Tables;
  } cases[] = {{0, 0x3, {0, 1}}, {1, 0x2, {1}}};
  for (const auto& c : cases) {
    XOptions.IsLaserEngrave = 1;
    XOptions.LaserType = c.LaserType;
    SetEngravingTask(gWorkThread, XOptions);
    TMaterial& mat = gWorkThread.WorkLyr->Material;
    // Flat curves make the first entry enough to tell the tables apart: 10000 becomes 32768, so
    // 5000 becomes 16384.
    mat.AC_A.MakeTable().fill(5000);
    mat.AC_P.MakeTable().fill(10000);
    Sim.With([&c](TSimModel& m) {
      m.TableMask = c.Mask;
      // Tables from the case before would otherwise be counted again.
      m.Tables.clear();
    });
    ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE) << c.LaserType;
    const TSimModel m = Sim.Snapshot();
    ASSERT_EQ(m.Tables.size(), c.Tables.size()) << c.LaserType;
    for (size_t i = 0; i < c.Tables.size(); ++i) {
      // Entries are 16 bits wide with the low byte first.
      const uint16_t first = static_cast<uint16_t>(m.Tables[i][0] | (m.Tables[i][1] << 8));
      EXPECT_EQ(first, c.Tables[i] == 0 ? 16384 : 32768) << c.LaserType;
    }
  }
}

TEST_F(WorkRunTest, AControllerResetDuringWorkEndsWithMxReset) {
  SetEngravingTask(gWorkThread, XOptions);
  Sim.With([](TSimModel& m) {
    // HS_READY straight after HS_WORK, with no end reported, is what the worker takes for a reset.
    m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 2}, {HS_READY, 1}};
  });
  EXPECT_EQ(Run(MCMD_ENGRAVE), EXIT_MXRESET);
  EXPECT_TRUE(gWorkThread.Results.IsMxReset);
  // The next command is not taken for a reset one.
  EXPECT_EQ(Run(MCMD_RDSETUP), EXIT_DONE);
}

TEST_F(WorkRunTest, TheControllersErrorWordEndsTheWork) {
  const struct {
    uint16_t Err, Detail;
    int Exit;
  } cases[] = {{OE_USERBREAK, 0, EXIT_STOP}, {OE_ENDSW, 3, EXIT_ERROR}, {OE_END, 6, EXIT_DONE}};
  for (const auto& c : cases) {
    SetEngravingTask(gWorkThread, XOptions);
    // Cleared for each case, so the 6 checked after the loop can only come from the last one,
    // OE_END with detail 6.
    gWorkThread.Results.DWarnFlags = 0;
    Sim.With([&c](TSimModel& m) {
      m.EndErr = c.Err;
      m.EndDetail = c.Detail;
    });
    EXPECT_EQ(Run(MCMD_ENGRAVE), c.Exit) << c.Err;
    // The error word and its detail are checked only for an exit with an error; a user break and a
    // normal end have exit codes of their own.
    if (c.Exit == EXIT_ERROR) {
      EXPECT_EQ(gWorkThread.Results.HubErr, c.Err);
      EXPECT_EQ(gWorkThread.Results.HubErrDetail, c.Detail);
    }
  }
  EXPECT_EQ(gWorkThread.Results.DWarnFlags, 6);  // the end's warning bits, in engraving mode
}

TEST_F(WorkRunTest, AStopRequestStopsTheControllerAndEndsTheCommand) {
  SetEngravingTask(gWorkThread, XOptions);
  // The working state is planned to last far longer than the test, so only the stop request can
  // end the command.
  Sim.With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 1000000}}; });
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  // Waiting for HS_WORK makes the stop fall into running work and not into the start.
  ASSERT_TRUE(WaitFor([] { return gWorkThread.Link.HubState == HS_WORK; }));
  gWorkThread.Flags.StopWorkFlag = true;
  WaitEnd();
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_STOP);
  const std::vector<int> cmds = Sim.Snapshot().Commands();
  ASSERT_GE(cmds.size(), 2u);
  // The stop must be followed by one more view and nothing else.
  EXPECT_EQ(cmds[cmds.size() - 2], CMD_PC_STOP);
  EXPECT_EQ(cmds.back(), CMD_PC_VIEW);
}

TEST_F(WorkRunTest, AStopWhileTheRemoteIsAwayFromItsMenuEndsTheSetupLoop) {
  SetEngravingTask(gWorkThread, XOptions);
  Sim.With([](TSimModel& m) { m.RemoteInMenu = false; });
  TWorkThread& w = gWorkThread;
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  // The user interface shows the request, and the user stops the command.
  ASSERT_TRUE(WaitFor([&w] { return w.Handshake.IsEscRemoteReq.load(); }));
  // The test plays the user interface: it reports the request as shown, asks for the stop, waits
  // until the worker withdraws the request, and only then reports it as gone. Clearing the shown
  // flag earlier would skip the handshake being tested.
  w.Handshake.IsEscRemoteShown = true;
  w.Flags.StopWorkFlag = true;
  ASSERT_TRUE(WaitFor([&w] { return !w.Handshake.IsEscRemoteReq; }));
  w.Handshake.IsEscRemoteShown = false;
  WaitEnd();
  EXPECT_EQ(w.Results.MCmdExitCode, EXIT_STOP);
  // The setup loop must end before it sends this command.
  EXPECT_FALSE(Contains(Sim.Snapshot().Commands(), CMD_PC_GET));
}

TEST_F(WorkRunTest, PausedTimeIsNotWorkTime) {
  SetEngravingTask(gWorkThread, XOptions);
  Sim.With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 6}}; });
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  EXPECT_GT(gWorkThread.GetWorkStatus().WorkTimeMs, 0);

  // The first run left its time here; without the zero, the second check would read that old
  // value.
  gWorkThread.WorkStatus.WorkTimeMs = 0;
  // The pause is set before the start and never lifted, so the whole run counts as paused while
  // still ending as done.
  gWorkThread.PauseBlock.RasterPause = 1;
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  EXPECT_EQ(gWorkThread.GetWorkStatus().WorkTimeMs, 0);
}

TEST_F(WorkRunTest, ACablePulledDuringAServiceCommandGivesUpAfterThreeTriesAndClosesTheLink) {
  StartLog();
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_RDSETUP; });
  // Taken before the command, so that a thread left running after the failure shows as a higher
  // count.
  const int threads = ThreadCount();
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, 0, -1, 0), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  // The three tries belong to one failure, so the error count rises by one only.
  EXPECT_EQ(gWorkThread.Link.RsErrCount, 1);
  const std::string log = LogText();
  size_t tries = 0;
  // Each try leaves one such text in the log; the search goes on one character behind the last hit
  // until none is left.
  for (size_t at = log.find("RS error: "); at != std::string::npos;
       at = log.find("RS error: ", at + 1))
    ++tries;
  EXPECT_EQ(tries, 3u) << log;
  EXPECT_NE(log.find("MCmdExitCode=EXIT_RSERR (5)"), std::string::npos);
  // A return of 0 here means that there was no open channel left to close.
  EXPECT_EQ(DoneRsChannel(), 0);  // the thread closed the port
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(IsWorkThreadBusy(true, false), 0);
}

}  // namespace

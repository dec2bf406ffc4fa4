// One PC-command exchange with its retries, its referral of link errors to the user and its log
// lines, through the real COM link to the simulated controller.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "link/wire/mx_codes.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/mx_sim_fixture.h"
#include "link/serial/rs_cfg.h"
#include "link/rs_err_dialog_player.h"

namespace {

// Joins the test thread, which calls MxCmd, with a simulated controller that records the commands
// it receives. That record shows how many tries were made, and the log and the handshake flags
// show how each failure was handled.
class MxCmdTest : public TMxSimFixture<8> {
 protected:
  std::vector<int> Commands() {
    Settle();
    return Sim.Snapshot().Commands();
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping hits would count as well.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // The controller's answers never arrive.
  void Deafen() { Sim.Line().DropEvery(1); }
};

}  // namespace

// Without a work command running, a dead line is tried three times and then given up. The tries
// show up three times in the controller's record and in the log, but raise the error count by one
// for the whole call.
TEST_F(MxCmdTest, ShortCommandGivesUpAfterThreeTries) {
  StartLog();
  Deafen();
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  TWorkThread& w = gWorkThread;
  EXPECT_TRUE(w.Handshake.RsErrStopFlag);
  EXPECT_EQ(w.Link.RsErrCount, 1) << "one call counts one error";
  EXPECT_FALSE(w.Handshake.IsRsErrPending) << "no dialog for a short command";
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_VIEW, CMD_PC_VIEW, CMD_PC_VIEW}));
  // The state in an error line is the last one stored. No exchange has succeeded yet, so it is
  // still HS_DISABLE.
  EXPECT_EQ(Count(LogText(), "RS error: TIMEOUT (0x0004), CMD_PC_VIEW (0x84), HS_DISABLE (0x07), "
                             "ep=0\n"),
            3u)
      << LogText();
  EXPECT_EQ(w.Link.HubState, HS_DISABLE) << "a failed exchange stores no state";
}

// One damaged answer costs one try: the link is restarted and the second try succeeds. The stop
// flag and the error word end up clear, but the error stays in the count.
TEST_F(MxCmdTest, ShortCommandRecoversWithinItsTries) {
  StartLog();
  Sim.Line().CorruptNext(1);
  EXPECT_EQ(MxCmd(CMD_PC_RESET), 1);
  EXPECT_FALSE(gWorkThread.Handshake.RsErrStopFlag);
  EXPECT_EQ(gWorkThread.Link.RsErrCount, 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_RESET, CMD_PC_RESET}));
  const std::string log = LogText();
  EXPECT_EQ(Count(log, "RS error: BADCRC (0x0020), CMD_PC_RESET (0x83), HS_DISABLE (0x07)"), 1u);
  EXPECT_EQ(Count(log, "*Wrong CRC: buf="), 1u) << log;
  EXPECT_EQ(Count(log, "RecoverRsError(): ForceMxRecUsbOn=0\n"), 1u);
  // The newline matters: the error line has the same beginning but goes on with its trace point,
  // so this counts the successful exchange alone.
  EXPECT_EQ(Count(log, "CMD_PC_RESET (0x83), HS_DISABLE (0x07)\n"), 1u) << log;
}

// During a work command the first failure already brings up the dialog instead of using up silent
// tries. This player does not give up, so the next successful try ends the call with 1 and takes
// the dialog down.
TEST_F(MxCmdTest, WorkCommandAsksTheUserAndGoesOnWhenTheLinkRecovers) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_ENGRAVE;
  Sim.Line().CorruptNext(1);
  TRsErrDialogPlayer user(false);
  EXPECT_EQ(MxCmd(CMD_PC_STOP), 1);
  EXPECT_EQ(user.Shown(), 1);
  EXPECT_FALSE(w.Handshake.IsRsErrPending);
  EXPECT_FALSE(w.Handshake.IsRsErrDlgShown) << "MxCmd waits until the dialog is gone";
  ASSERT_FALSE(user.Seen().empty());
  // The last pair the dialog was shown holds the error word of the failure, here the bad CRC.
  EXPECT_EQ(user.Seen().back(), (std::pair<int, uint32_t>{821, RS_BADCRC}));
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_STOP, CMD_PC_STOP}));
}

// The player answers by giving up, which ends the call with 0. Engraving brings up the dialog even
// with IsRsErrDlgAllowed off; the other three commands are run with it on.
TEST_F(MxCmdTest, UserGivesUpInTheDialog) {
  struct {
    int MCmd;
    bool Allowed;
  } cases[] = {{MCMD_ENGRAVE, false}, {MCMD_VECTOR, true}, {MCMD_INFO, true}, {MCMD_RKBD, true}};
  for (const auto& c : cases) {
    gWorkThread.Reset();
    gWorkThread.Command.MCmd = c.MCmd;
    gWorkThread.Handshake.IsRsErrDlgAllowed = c.Allowed;
    // Each case counts its own commands, so the record of the one before is dropped.
    Sim.With([](TSimModel& m) { m.Exchanges.clear(); });
    Deafen();
    TRsErrDialogPlayer user(true);
    EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0) << c.MCmd;
    EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
    EXPECT_EQ(user.Shown(), 1) << c.MCmd;
    // The link is restarted and the command tried again while the dialog waits for its answer,
    // so a user slow to give up (a starved thread) lets more tries go out; never another
    // command.
    const std::vector<int> commands = Commands();
    ASSERT_FALSE(commands.empty()) << c.MCmd;
    EXPECT_EQ(commands, std::vector<int>(commands.size(), CMD_PC_VIEW)) << c.MCmd;
    // The line must answer again before the link is restarted; otherwise the next case would start
    // with the error of this one.
    Sim.Line().DropEvery(0);
    RecoverRsError(false);
  }
}

// With the dialog not allowed in a modal command there is neither a question nor a second try: one
// command goes out and the call fails.
TEST_F(MxCmdTest, ModalCommandWithoutDialogGivesUpAtOnce) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_MOVEPOS;
  w.Flags.IsModal = true;
  w.Handshake.IsRsErrDlgAllowed = false;
  Deafen();
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(w.Handshake.RsErrStopFlag);
  EXPECT_FALSE(w.Handshake.IsRsErrPending) << "nobody would answer";
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_VIEW}));
}

// A stop request takes the place of the user's answer, so a work command that would otherwise ask
// ends after its first failure.
TEST_F(MxCmdTest, StopRequestDuringALinkErrorGivesUpAtOnce) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_ENGRAVE;
  w.Flags.StopWorkFlag = true;
  Deafen();
  EXPECT_EQ(MxCmd(CMD_PC_GET), 0);
  EXPECT_TRUE(w.Handshake.RsErrStopFlag);
  EXPECT_FALSE(w.Handshake.IsRsErrPending);
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_GET}));
}

// The player would give up if it were asked, so a result of 1 together with no dialog shown proves
// that the paused job went on by itself.
TEST_F(MxCmdTest, PausedJobRestartsTheLinkWithoutAsking) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_ENGRAVE;
  w.PauseBlock.RasterPause = 1;
  Sim.Line().CorruptNext(1);
  TRsErrDialogPlayer user(true);
  EXPECT_EQ(MxCmd(CMD_PC_RESET), 1);
  EXPECT_EQ(user.Shown(), 0);
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_RESET, CMD_PC_RESET}));
}

// The refusal comes before anything is sent, so the controller's record stays empty and the log
// line is the one sign of the call.
TEST_F(MxCmdTest, ShutdownRefusesEveryCommand) {
  StartLog();
  gWorkThread.Flags.IsShutdown = true;
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_NE(LogText().find("PcCmd=0x84, IsShutdown=1, MxCmd() return FALSE\n"), std::string::npos);
}

// The failure turns the waiting flag into the final shutdown flag. The error word is left set,
// since a restart of the link, which would clear it, no longer takes place.
TEST_F(MxCmdTest, ClosingProgramEndsALinkErrorWithoutRestart) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_ENGRAVE;
  w.Flags.IsWaitShutdown = true;
  Deafen();
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(w.Flags.IsShutdown);
  EXPECT_FALSE(w.Flags.IsWaitShutdown);
  EXPECT_FALSE(w.Handshake.IsRsErrPending);
  EXPECT_NE(Cfg.ErrWord, 0u) << "the link was not restarted";
}

// A header that is well formed but names another version or board is refused without being a link
// error: no retry, no error word, no stop flag. Version and board differences have separate flags,
// so a caller can tell them apart.
TEST_F(MxCmdTest, AnotherVersionOrBoardFailsWithoutALinkError) {
  // Byte is the header byte to change, or -1 for none. Byte 0 packs the version as 8 * major +
  // minor, so 97 is 12.1. Setup size 561 is 0x231, and 0x31 is its low byte. In byte 2 the bit
  // 0x08 is clear for board family 1, and the next two bits down give the drive variant: 0x0A is
  // 1, 0x0C is 2. Board and drive must agree with the options, so 0x02 passes once both options
  // are 1.
  struct {
    const char* What;
    int Byte;
    uint8_t Value;
    int OptBoard, OptDrive;
    bool Search;
    bool Versions, Board;
  } cases[] = {
      {"as expected", -1, 0, 0, 0, false, false, false},
      {"version 12.1", 0, 97, 0, 0, false, true, false},
      {"setup size 561", 4, 0x31, 0, 0, false, true, false},
      {"byte 6", 6, 25, 0, 0, false, true, false},
      {"state size", 7, 29, 0, 0, false, true, false},
      {"byte 8", 8, 37, 0, 0, false, true, false},
      {"block size", 9, 77, 0, 0, false, true, false},
      {"byte 10", 10, 45, 0, 0, false, true, false},
      {"last bytes", 17, 0xFF, 0, 0, false, false, false},
      {"board family 1", 2, 0x00, 0, 0, false, false, true},
      {"drive variant 1", 2, 0x0A, 0, 0, false, false, true},
      {"drive variant 2", 2, 0x0C, 0, 0, false, false, true},
      {"options of family 1", -1, 0, 1, 0, false, false, true},
      {"family 1 drive 1 both", 2, 0x02, 1, 1, false, false, false},
      {"machine search", 2, 0x00, 0, 0, true, false, false},
  };
  StartLog();
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    w.Reset();
    // A service command, as the fixture has it: a stray link error retries (and fails the
    // checks below) instead of waiting for a dialog that nobody shows.
    w.Command.MCmd = MCMD_INFO;
    w.Opt.IsLogFile = 1;
    w.Opt.BoardIC = c.OptBoard;
    w.Opt.DriveIC = c.OptDrive;
    // While machines are being searched for, a board that disagrees with the options is accepted.
    w.Link.IsMxSearch = c.Search;
    Sim.With([&](TSimModel& m) {
      m.Header = MakeSimHeader(0, 0);
      if (c.Byte >= 0) m.Header[static_cast<size_t>(c.Byte)] = c.Value;
      m.Exchanges.clear();
    });
    // Either kind of difference makes the call fail; a row with neither must succeed.
    EXPECT_EQ(MxCmd(CMD_PC_VIEW), c.Versions || c.Board ? 0 : 1) << c.What;
    EXPECT_EQ(w.Results.IsVersionsDiffer, c.Versions) << c.What;
    EXPECT_EQ(w.Results.IsBoardDiffer, c.Board) << c.What;
    EXPECT_EQ(Cfg.ErrWord, 0u) << c.What;
    EXPECT_FALSE(w.Handshake.RsErrStopFlag) << c.What;
    EXPECT_EQ(Commands().size(), 1u) << c.What;
    // What the handler left unread is drained by the header exchange itself: the next case
    // starts on a clean line.
  }
  const std::string log = LogText();
  // The count equals the number of rows, so a refused header still gets its ordinary log entry
  // with the hub state.
  EXPECT_EQ(Count(log, "CMD_PC_VIEW (0x84), HS_READY (0x06)\n"), std::size(cases)) << log;
  EXPECT_EQ(Count(log, "Wrong CRC"), 0u) << log;
  EXPECT_EQ(Count(log, "RS error"), 0u) << log;
}

// After each refused reply a plain VIEW follows at once. It would read the remains of the old
// reply as its own header if these were still in the line, and then fail with a CRC or protocol
// error.
TEST_F(MxCmdTest, AReplyCutShortAtItsHeaderLeavesNothingForTheNextCommand) {
  StartLog();
  gWorkThread.Command.MCmd = MCMD_INFO;
  // VIEW sends its machine id and state record after the header, the setup read its setup
  // block and the two counted blocks; all of it is still coming when the header fails.
  for (int cmd : {CMD_PC_VIEW, CMD_PC_RDSETUP}) {
    gWorkThread.Results = {};
    Sim.With([](TSimModel& m) {
      m.Header = MakeSimHeader(0, 0);
      m.Header[4] = 0x31;  // setup size 561
    });
    EXPECT_EQ(MxCmd(cmd), 0) << cmd;
    EXPECT_TRUE(gWorkThread.Results.IsVersionsDiffer) << cmd;
    Sim.With([](TSimModel& m) { m.Header = MakeSimHeader(0, 0); });
    // The difference flag from the refused reply is cleared so that the next call starts without
    // it.
    gWorkThread.Results = {};
    EXPECT_EQ(MxCmd(CMD_PC_VIEW), 1) << cmd;
    EXPECT_EQ(Cfg.ErrWord, 0u) << cmd;
  }
  const std::string log = LogText();
  EXPECT_EQ(Count(log, "Wrong CRC"), 0u) << log;
  EXPECT_EQ(Count(log, "RS error"), 0u) << log;
  EXPECT_EQ(Commands(), (std::vector<int>{CMD_PC_VIEW, CMD_PC_VIEW, CMD_PC_RDSETUP, CMD_PC_VIEW}));
}

// The cable goes out on the command and comes back after 1500 ms. The call has to outlast that
// time, trying and restarting under a single dialog, and then succeed with the same command.
TEST_F(MxCmdTest, ADeviceThatWentAwayIsFoundAgainOnItsPath) {
  StartLog();
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_ENGRAVE;
  constexpr uint32_t kAwayMs = 1500;
  Sim.With([](TSimModel& m) {
    m.PullCableOnCmd = CMD_PC_VIEW;
    m.PlugBackAfterMs = kAwayMs;
  });
  TRsErrDialogPlayer user(false);
  // Should the device never be found, the user gives up after a long while: the test fails
  // instead of waiting for ever.
  std::atomic<bool> done{false};
  std::thread patience([&done, &w] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Sets the flag a user's refusal would set, which makes the waiting call return 0.
    if (!done) w.Handshake.RsErrStopFlag = true;
  });
  const uint32_t start = Clock.TickMs();
  // Up to the join the checks must be EXPECT: an ASSERT would return while the thread is still
  // joinable, and destroying it then ends the whole program.
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 1);
  const uint32_t took = Clock.TickMs() - start;
  done = true;
  patience.join();
  // A shorter time would mean that the call succeeded without waiting for the device.
  EXPECT_GE(took, kAwayMs);
  EXPECT_EQ(user.Shown(), 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  const std::string log = LogText();
  const size_t errors = Count(log, "RS error: ");
  const size_t restarts = Count(log, "RecoverRsError(): ForceMxRecUsbOn=0\n");
  EXPECT_GE(errors, 2u) << log;
  // Each failed try writes one error line and is followed by one restart, the last failure
  // included, because a successful try comes after it.
  EXPECT_EQ(restarts, errors) << "one error line per try";
  // Allows one try per 300 ms plus the first: a call that took 1500 ms may log at most 6 errors. A
  // loop without a pause would go far beyond that.
  EXPECT_LE(errors, took / 300 + 1) << "a pause between tries";
  EXPECT_EQ(Commands().back(), CMD_PC_VIEW);
}

// These bytes break the form of the header itself, so they count as link errors and not as a
// different version. Byte 0 is tried just below its limit of 40, byte 1 at the characters next to
// the capital letters, '@' before 'A' and '[' after 'Z', and byte 11 at 0 and 5.
TEST_F(MxCmdTest, MalformedHeaderIsAProtocolError) {
  struct {
    int Byte;
    uint8_t Value;
  } cases[] = {{0, 39}, {0, 7}, {1, 'a'}, {1, '@'}, {1, '['}, {11, 0}, {11, 5}};
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    w.Reset();
    w.Flags.StopWorkFlag = true;  // give up at the first failure
    Sim.With([&](TSimModel& m) {
      m.Header = MakeSimHeader(0, 0);
      m.Header[static_cast<size_t>(c.Byte)] = c.Value;
      m.Exchanges.clear();
    });
    EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0) << c.Byte << "=" << int(c.Value);
    EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE) << c.Byte;
    EXPECT_FALSE(w.Results.IsVersionsDiffer) << c.Byte;
    EXPECT_EQ(Commands().size(), 1u) << c.Byte;
    // Clears the error word the refused header left, so the next row starts with a working link.
    RecoverRsError(false);
  }
  // Byte 0 of 40 (version 5.0) is still a header; it shows another version.
  gWorkThread.Reset();
  Sim.With([](TSimModel& m) {
    m.Header = MakeSimHeader(0, 0);
    m.Header[0] = 40;
  });
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(gWorkThread.Results.IsVersionsDiffer);
  EXPECT_EQ(Cfg.ErrWord, 0u);
}

// A negative step size makes the setup block invalid although it arrives intact. The exchange must
// break off there: neither the setup nor the coordinate information may be marked ready.
TEST_F(MxCmdTest, InvalidSetupBlockIsAProtocolError) {
  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    s.StepX = -5;
    m.SetSetup(s);
  });
  gWorkThread.Flags.StopWorkFlag = true;  // give up at the first failure
  // Chooses the request that would follow the setup block, so the check on the items below can
  // show that it was not sent.
  gWorkThread.CoordInfo.Cmd = MINF_WRWPZPOS;
  EXPECT_EQ(MxCmd(CMD_PC_INFO), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE);
  EXPECT_EQ(gWorkThread.CoordInfo.IsMInf_Ready, 0);
  EXPECT_FALSE(gWorkThread.Results.IsSetupReady);
  Settle();
  const TSimModel m = Sim.Snapshot();
  ASSERT_NE(m.Last(CMD_PC_INFO), nullptr);
  const auto& items = m.Last(CMD_PC_INFO)->Items;
  // Item 4 is looked at next, so a shorter record has to stop the test here.
  ASSERT_GE(items.size(), 5u);
  EXPECT_FALSE(items[4].Complete) << "no request byte follows a refused setup block";
}

// With trace points switched on, the log shows the path through the exchange as a row of numbers.
// A change in the order of the steps shows up as another row, even when the result is the same.
TEST_F(MxCmdTest, ExchangeIsLoggedWithItsTracePoints) {
  StartLog(true);
  Sim.With([](TSimModel& m) {
    m.HubState = HS_ERROR;
    m.State.Err = OE_RSENSOR;
    m.State.Detail = 0x25;
  });
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 1);
  const std::string log = LogText();
  std::string eps;
  // Matches trace lines such as ep203; the ep=9253 of an error line has an equals sign and is not
  // picked up.
  const std::regex ep("ep(\\d+)\n");
  for (std::sregex_iterator it(log.begin(), log.end(), ep), end; it != end; ++it)
    eps += it->str(1) + " ";
  EXPECT_EQ(eps, "0 1 2 3 201 250 252 254 256 202 203 204 205 ");
  EXPECT_NE(log.find("CMD_PC_VIEW (0x84), HS_ERROR (0x05), OE_RSENSOR/05 (0x03), "
                     "Coord{r (x y z ) x=0, y=0, z=0, r=0, m=0, cf=37, err=3} \n"),
            std::string::npos)
      << log;
  EXPECT_EQ(gWorkThread.Link.LastEp, 205);

  // A failure shows the last trace point, raised by 9000 once the link was in error.
  Settle();
  Sim.With([](TSimModel& m) { m.Header[11] = 0; });
  gWorkThread.Flags.StopWorkFlag = true;
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  // 9253 is trace point 253 plus 9000. The state is still HS_ERROR, stored by the successful
  // exchange before, because the failed one stores none.
  EXPECT_NE(LogText().find("RS error: WRONG_BYTE (0x0008), CMD_PC_VIEW (0x84), HS_ERROR (0x05), "
                           "ep=9253\n"),
            std::string::npos)
      << LogText();
}

// The same error texts as in the formatter's tests, but here code and detail travel over the link
// in the state record. HS_ERROR is the controller's report about itself, so the exchange succeeds
// and MxCmd returns 1.
TEST_F(MxCmdTest, ErrorWordsAreNamedInTheLog) {
  StartLog();
  struct {
    uint16_t Err;
    uint16_t Detail;
    const char* Text;
  } cases[] = {
      {OE_ENDSW, 4, "OE_ENDSW (0x01)"},
      {OE_TSENSOR, 0x1C, "OE_TSENSOR/00 (0x04)"},
      {OE_RSV13, 0, "OE_RSV13 (0x0D)"},
      {OE_SPINDLE_ALIM, 37, "OE_SPINDLE_ALIM, A = 37 (0x1D)"},
      {OE_RVERR, 7, "OE_RVERR/07 (0x26)"},
      {OE_SPINDLE, 35, "OE_SPINDLE/035 (0x27)"},
      {OE_LASERDIST, 51, "OE_LASERDIST/51 (0x28)"},
      {OE_LDZMOVE, 0, "OE_LDZMOVE (0x2E)"},
      {47, 0, "OE_UNKNOWN (0x2F)"},
      {OE_END, 0, "OE_END (0xFE)"},
      {OE_USERBREAK, 0, "OE_USERBREAK (0xFF)"},
  };
  for (const auto& c : cases) {
    Sim.With([&](TSimModel& m) {
      m.HubState = HS_ERROR;
      m.State.Err = c.Err;
      m.State.Detail = c.Detail;
    });
    ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
    // The error's own part, then the coordinate text of the state that carried it.
    const std::string line = std::string("CMD_PC_GET (0x81), HS_ERROR (0x05), ") + c.Text +
                             ", Coord{r (x y z ) x=0, y=0, z=0, r=0, m=0, cf=" +
                             std::to_string(c.Detail) + ", err=" + std::to_string(c.Err) + "} \n";
    // The log keeps growing over the rows. The search still finds the right entry, since each row
    // has its own error number in the line.
    EXPECT_NE(LogText().find(line), std::string::npos) << line;
  }
}

// The cable stays out this time. With a service command there is no dialog, so the call ends by
// itself after its three tries.
TEST_F(MxCmdTest, CablePulledMidExchange) {
  StartLog();
  gWorkThread.Command.MCmd = MCMD_INFO;
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_INFO; });
  EXPECT_EQ(MxCmd(CMD_PC_INFO), 0);
  EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
  EXPECT_NE(Cfg.ErrWord, 0u);
  EXPECT_EQ(gWorkThread.CoordInfo.IsMInf_Ready, 0);
  // No try reaches a complete exchange, so each of the three error lines shows the old state.
  EXPECT_EQ(Count(LogText(), "CMD_PC_INFO (0x86), HS_DISABLE (0x07), ep=0\n"), 3u) << LogText();
  Settle();
  EXPECT_TRUE(Sim.Snapshot().CableOut);
}

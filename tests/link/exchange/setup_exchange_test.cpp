// The setup read and write, and the GET of the setup state, exchange by exchange through the
// real COM link to the simulated controller.

#include "link/exchange/setup_exchange.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "common/files/le_bytes.h"
#include "link/exchange/mx_protocol.h"
#include "link/mx_sim_fixture.h"
#include "link/serial/rs_cfg.h"
#include "link/serial/rs_channel.h"
#include "trace/trace_kinds.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Runs the setup commands between the worker and a simulated controller. Tests change the
// controller's model through Sim.With, run MxCmd, and then compare a snapshot of the model with
// the worker's records.
class SetupExchangeTest : public TMxSimFixture<8> {
 protected:
  void SetUp() override {
    TMxSimFixture<8>::SetUp();
    gWorkThread.Command.MCmd = MCMD_RDSETUP;
    Sim.With([](TSimModel& m) {
      // The announced count has to match the length of the text block. A larger one would make the
      // read wait for bytes that never come.
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
    });
  }
  uint32_t ErrWord() { return RsCurrentCfg()->ErrWord; }
  // The items the controller sent or received in the last exchange of the command.
  std::vector<TSimWireItem> Items(int cmd) {
    // The controller runs on its own, so its record of the exchange is complete only after the
    // wait.
    Settle();
    const TSimModel m = Sim.Snapshot();
    const TSimExchange* ex = m.Last(cmd);
    // ex points into the local snapshot, so the items are returned as a copy. A command that was
    // never exchanged gives an empty list.
    return ex ? ex->Items : std::vector<TSimWireItem>{};
  }
};

TEST_F(SetupExchangeTest, ReadKeepsTheSetupAndTheCountedBlocks) {
  Sim.With([](TSimModel& m) {
    m.InfoCount = 10;  // shorter than 36: read as 36
    m.TextCount = 5;
    m.TextBlock = {'K', '3', '1', '-', 'A'};
    TSetupState s = m.SetupState();
    // Sets the change bit on the controller's side, to show that the read removes it.
    s.ZCtl.Val[13] |= 0x200;
    m.SetSetup(s);
  });
  ASSERT_EQ(MxCmd(CMD_PC_RDSETUP), 1);
  TWorkThread& w = gWorkThread;
  EXPECT_TRUE(w.Results.IsSetupReady);
  EXPECT_EQ(w.Blocks.MxInfoLen, 36);
  EXPECT_EQ(w.Blocks.MxInfoBlock[35], 35);
  EXPECT_EQ(w.Blocks.MxTextLen, 5);
  EXPECT_EQ(w.Blocks.MxTextBlock[4], 'A');
  // The controller's level-control change bit is taken out of the kept block.
  EXPECT_FALSE(w.Results.IsZCtlCompare);
  // The kept setup equals the controller's except in two places: bit 0x200 of Val[13] is cleared,
  // and Header holds the machine id.
  TSetupState expected = Sim.Snapshot().SetupState();
  expected.ZCtl.Val[13] &= ~0x200;
  expected.Header = static_cast<int32_t>(Sim.Snapshot().MachineId);
  EXPECT_EQ(w.Setup, expected);
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(SetupExchangeTest, ACountThatTheControllerDoesNotFillIsALinkErrorNotAnOverrun) {
  Sim.With([](TSimModel& m) { m.InfoCount = 255; });  // 255 announced, 36 sent
  gWorkThread.Setup = TSetupState();
  // Makes the command give up at the first error, so that the time-out is still in the error word
  // when it is checked.
  gWorkThread.Flags.StopWorkFlag = true;
  EXPECT_EQ(MxCmd(CMD_PC_RDSETUP), 0);
  EXPECT_FALSE(gWorkThread.Results.IsSetupReady);
  EXPECT_EQ(gWorkThread.Setup, TSetupState());
  EXPECT_NE(ErrWord() & RS_TIMEOUT, 0u);
}

TEST_F(SetupExchangeTest, AnInvalidSetupFromTheControllerIsRefused) {
  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    // The block travels with a good CRC, so it is the check of its content that refuses it, with
    // RS_WRONG_BYTE and not RS_BADCRC.
    s.HStep = 0x5;  // no such divider code
    m.SetSetup(s);
  });
  gWorkThread.Flags.StopWorkFlag = true;  // give up at the first error, which then stays
  EXPECT_EQ(MxCmd(CMD_PC_RDSETUP), 0);
  EXPECT_FALSE(gWorkThread.Results.IsSetupReady);
  EXPECT_EQ(gWorkThread.Setup, TSetupState());
  EXPECT_NE(ErrWord() & RS_WRONG_BYTE, 0u);
}

TEST_F(SetupExchangeTest, WriteMergesIntoTheControllersBlockAndSendsTheCommandBlock) {
  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    // These fields and flag 0x40 are known only to the controller. A write that sent the PC's
    // setup alone would wipe them.
    s.Reserved208 = 77;
    s.Reserved352 = {1, 2, 3};
    s.Flags |= 0x40;
    m.SetSetup(s);
  });
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_WRSETUP;
  w.LoadSetupFromOptions(w.Opt);
  // Makes the PC's value differ from the one its options give, so the check below proves that it
  // was sent.
  w.Setup.VxFast -= 10;
  // A recognisable value, found again at offset 4 of the command block that was sent.
  w.CmdBlock.MCmd = 77;
  ASSERT_EQ(MxCmd(CMD_PC_WRSETUP), 1);
  EXPECT_TRUE(w.Results.IsSetupReady);
  Settle();
  const TSimModel m = Sim.Snapshot();
  ASSERT_EQ(m.SetupWrites.size(), 1u);
  const TSetupState written = DeserializeSetupState(m.SetupWrites[0]);
  EXPECT_EQ(written.Reserved208, 77);
  EXPECT_EQ(written.Reserved352[0], 1);
  EXPECT_EQ(written.Reserved352[1], 2);
  EXPECT_TRUE(written.Flags & 0x40);
  EXPECT_EQ(written.VxFast, w.Setup.VxFast);
  // The merged block is also what the worker keeps, so its setup and the controller's agree after
  // the write.
  EXPECT_EQ(SerializeSetupState(w.Setup), m.SetupWrites[0]);

  // After the reads: the setup and the 76-byte command block, each acknowledged.
  const auto items = Items(CMD_PC_WRSETUP);
  // The first eight items belong to the reads. Then come the setup, its acknowledgement, the
  // command block and its acknowledgement.
  ASSERT_EQ(items.size(), 12u);
  EXPECT_TRUE(items[8].FromPc);
  EXPECT_EQ(items[8].Data.size(), SETUP_STATE_SIZE);
  EXPECT_TRUE(items[9].Bare);
  ASSERT_EQ(items[10].Data.size(), 76u);
  EXPECT_EQ(GetLe32(items[10].Data.data() + 4), 77);
  EXPECT_TRUE(items[11].Bare);
}

TEST_F(SetupExchangeTest, AnInvalidMergedBlockIsNotWritten) {
  StartLog();
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_WRSETUP;
  w.LoadSetupFromOptions(w.Opt);
  // 0x5 is no valid divider code. The check runs on the merged block before anything is sent, so
  // the controller's setup stays as it was.
  w.Setup.HStepImpact = 0x5;
  EXPECT_EQ(MxCmd(CMD_PC_WRSETUP), 0);
  EXPECT_FALSE(w.Results.IsSetupReady);
  Settle();
  EXPECT_TRUE(Sim.Snapshot().SetupWrites.empty());
  EXPECT_NE(LogText().find("CMD_PC_WRSETUP: Wrong 'TSetupState' on PC side\n"), std::string::npos);
}

class SetupStateGetTest : public TMxSimFixture<8> {
 protected:
  void SetUp() override {
    TMxSimFixture<8>::SetUp();
    Sim.With([](TSimModel& m) {
      m.HubState = HS_SETUP;
      // The expected start positions in the tests below are measured against this place.
      m.State.X = 1000;
      m.State.Y = 2000;
      m.State.Z = 300;
      m.WorkPlan.clear();
    });
  }
  uint32_t ErrWord() { return RsCurrentCfg()->ErrWord; }
};

TEST_F(SetupStateGetTest, TheBlockGoesOutAndTheStartPositionIsChecked) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_TOUCH;
  // The frame number must turn up as WFrameStart in the command block.
  w.Loop.WFrame = 9;
  w.Command.ExpectedStartPos[0] = 1000;
  w.Command.ExpectedStartPos[1] = 2000;
  w.Command.ExpectedStartPos[2] = 999;  // z does not count while engraving
  ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
  Settle();
  EXPECT_TRUE(w.Results.IsSetupReady);
  EXPECT_FALSE(w.Flags.StopWorkFlag);
  // The expected position is used up by the check and set to INT_MAX, so a later GET does not
  // compare against an old start.
  EXPECT_EQ(w.Command.ExpectedStartPos[0], INT_MAX);
  EXPECT_EQ(w.WorkStatus.State.X, 1000);
  const TSimModel m = Sim.Snapshot();
  ASSERT_EQ(m.CmdBlocks.size(), 1u);
  EXPECT_EQ(m.CmdBlocks[0], SerializeMCmdBlock(w.CmdBlock));
  EXPECT_EQ(w.CmdBlock.MCmd, MCMD_TOUCH);
  EXPECT_EQ(w.CmdBlock.WFrameStart, 9);
  EXPECT_TRUE(m.Tables.empty());
}

TEST_F(SetupStateGetTest, AMachineAwayFromTheStartStopsTheCommand) {
  const struct {
    int Mode;
    int32_t Pos[3];
    bool Stops;
  } cases[] = {
      {MD_MILL, {1000, 2000, 999}, true},  // z counts in milling
      {MD_ENGRAVE, {1003, 2000, 300}, true},  // beyond half the grid of 4 steps
      {MD_MILL, {1000, 2000, 300}, false},
  };
  TWorkThread& w = gWorkThread;
  w.Opt.HStep = 0;  // a grid of 4 steps on every axis
  for (const auto& c : cases) {
    Sim.With([](TSimModel& m) { m.HubState = HS_SETUP; });
    w.Command.MCmd = MCMD_MOVEPOS;
    w.Opt.Mode = c.Mode;
    // The flags stay set after a case that stops, so they are cleared before each one.
    w.Flags.StopWorkFlag = false;
    w.Results.IsStartCoordsDiffer = false;
    for (int i = 0; i < 3; ++i) w.Command.ExpectedStartPos[i] = c.Pos[i];
    // The exchange succeeds even when the position differs. The caller learns of the difference
    // from the flags, not from the return value.
    ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
    Settle();
    EXPECT_EQ(w.Flags.StopWorkFlag.load(), c.Stops) << c.Mode;
    EXPECT_EQ(w.Results.IsStartCoordsDiffer.load(), c.Stops) << c.Mode;
    EXPECT_EQ(w.Results.IsSetupReady.load(), !c.Stops) << c.Mode;
  }

}

TEST_F(SetupStateGetTest, TheExpectedStartSnapsToTheZeroPointsGridInEveryMode) {
  // The machine stands at x 1000, y 2000, z 300. X's nibble of HStep is 1: a grid of 8 steps,
  // a half rounded away from zero.
  const struct {
    // On a grid of 8, 997 / 8 = 124.6 and 1003 / 8 = 125.4 both round to 125, which is 1000 and
    // matches. 1004 / 8 = 125.5 rounds up to 1008, and 995 / 8 = 124.4 rounds down to 992; both
    // stop the command.
    int Mode;
    int32_t X;
    bool Stops;
  } cases[] = {{MD_ENGRAVE, 997, false}, {MD_ENGRAVE, 1003, false}, {MD_ENGRAVE, 1004, true},
               {MD_ENGRAVE, 995, true},  {MD_MILL, 997, false},     {MD_SURF, 1004, true}};
  TWorkThread& w = gWorkThread;
  w.Opt.HStep = 0x0001;
  // Both step fields get the same code, so the result does not depend on which of them a mode
  // uses.
  w.Opt.HStepImpact = 0x0001;
  for (const auto& c : cases) {
    Sim.With([](TSimModel& m) { m.HubState = HS_SETUP; });
    w.Command.MCmd = MCMD_MOVEPOS;
    w.Opt.Mode = c.Mode;
    w.Flags.StopWorkFlag = false;
    w.Results.IsStartCoordsDiffer = false;
    const int32_t pos[3] = {c.X, 2000, 300};
    for (int i = 0; i < 3; ++i) w.Command.ExpectedStartPos[i] = pos[i];
    ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
    Settle();
    EXPECT_EQ(w.Results.IsStartCoordsDiffer.load(), c.Stops) << c.Mode << " " << c.X;
  }
}

TEST_F(SetupStateGetTest, ARefusedBlockIsAProtocolErrorOrABadCrc) {
  const struct {
    uint8_t Answer;
    // 11 is reported as a protocol error. 0x25 is one above the dollar sign, 0x24, and counts as a
    // damaged acknowledgement.
    uint32_t Bit;
  } cases[] = {{11, RS_WRONG_BYTE}, {0x25, RS_BADCRC}};
  for (const auto& c : cases) {
    Sim.With([&c](TSimModel& m) {
      m.HubState = HS_SETUP;
      m.BlockAnswer = c.Answer;
    });
    // A stop request gives up at the first error, which then stays.
    gWorkThread.Command.MCmd = MCMD_INFO;
    gWorkThread.Flags.StopWorkFlag = true;
    // The failed pass before leaves this flag set, so it is cleared for the next command.
    gWorkThread.Handshake.RsErrStopFlag = false;
    EXPECT_EQ(MxCmd(CMD_PC_GET), 0);
    EXPECT_NE(ErrWord() & c.Bit, 0u) << int(c.Answer);
    EXPECT_FALSE(gWorkThread.Results.IsSetupReady);
    Settle();
    // Clears the channel's error once the line is quiet, or the second case would fail on the
    // first one's bit.
    ResetRsInterrupts();
  }
}

TEST_F(SetupStateGetTest, TheErrorStateBringsTheFinalRecordAndAResetStateIsNoted) {
  TWorkThread& w = gWorkThread;
  Sim.With([](TSimModel& m) {
    m.HubState = HS_ERROR;
    m.State.Err = OE_END;
  });
  // An error state of the controller is still a successful GET: the state record is read and its
  // Err field tells what happened.
  ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
  EXPECT_EQ(w.WorkStatus.State.Err, OE_END);
  EXPECT_FALSE(w.Results.IsMxReset);
  Sim.With([](TSimModel& m) { m.HubState = HS_DISABLE; });
  ASSERT_EQ(MxCmd(CMD_PC_GET), 1);
  // HS_DISABLE is not a failure either. The command returns 1 and only this flag tells the caller
  // that the controller was reset.
  EXPECT_TRUE(w.Results.IsMxReset);
}

}  // namespace

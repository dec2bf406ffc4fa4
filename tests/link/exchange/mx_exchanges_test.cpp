// Each PC command's exchange, byte for byte, through the real COM link to the simulated
// controller.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/files/le_bytes.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/mx_sim_fixture.h"
#include "link/serial/rs_cfg.h"
#include "link/mgtest/mg_test_engine.h"

namespace {

using TBytes = std::vector<uint8_t>;
using TItems = std::vector<TSimWireItem>;

// One wire item sent by the PC. Mx() builds the same item without setting FromPc, so the two
// directions differ in that flag even when the bytes are equal.
TSimWireItem Pc(TBytes data) {
  TSimWireItem i;
  i.FromPc = true;
  i.Data = std::move(data);
  return i;
}
TSimWireItem Mx(TBytes data) {
  TSimWireItem i;
  i.Data = std::move(data);
  return i;
}
// The single byte '$' from the controller, marked Bare. The tests expect it after a write that no
// reply block answers directly, such as the INFO record or the TEST request, and after the EXINFO
// selector. The words of START, the INFO sub-command and the EXT key are answered by data at once,
// with no '$' between.
TSimWireItem Ack() {
  TSimWireItem i;
  i.Bare = true;
  i.Data = {'$'};
  return i;
}

TBytes Le32(uint32_t v) {
  TBytes b(4);
  PutLe32(b.data(), v);
  return b;
}
TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
TBytes StateOf(const TMxState& s) {
  TBytes b(MX_STATE_SIZE);
  EncodeMxState(s, b.data());
  return b;
}
TBytes HeaderOf(const TSimModel& m) { return {m.Header.begin(), m.Header.end()}; }
// The setup block as it appears on the wire: its first four bytes carry the machine id, so they
// are overwritten here before the comparison.
TBytes SetupOf(const TSimModel& m) {
  TBytes b(m.Setup.begin(), m.Setup.end());
  PutLe32(b.data(), m.MachineId);
  return b;
}

// The fields differ from one another, so a swapped pair shows up in a comparison, and the negative
// Y tests the sign. The first three values are the position the INFO tests expect back in xyz_pos.
const TMxState kState{1000, -2000, 300, 44, 55, 0x2000, 0x0102, 0};

// Runs one PC command through MxCmd() and compares two things: the items the simulated controller
// recorded, and what the exchange left in gWorkThread. Every test starts with kState in the model.
class MxExchangeTest : public TMxSimFixture<8> {
 protected:
  void SetUp() override {
    TMxSimFixture<8>::SetUp();
    Sim.With([](TSimModel& m) { m.State = kState; });
  }
  // Runs the command and returns what the controller saw of it.
  TItems Run(int pcCmd, int expectResult = 1) {
    // EXPECT is needed here because gtest's ASSERT macros work only in functions that return void.
    EXPECT_EQ(MxCmd(pcCmd), expectResult);
    Settle();
    const TSimModel m = Sim.Snapshot();
    const TSimExchange* ex = m.Last(pcCmd);
    // Last() picks the newest exchange of this command, so a test may call Run() in a loop. The
    // items are copied out before the local snapshot goes away, and a command the controller never
    // saw gives an empty list, which fails the comparison without touching a null pointer.
    return ex ? ex->Items : TItems{};
  }
  TSimModel Model() { return Sim.Snapshot(); }
};

}  // namespace

TEST_F(MxExchangeTest, ViewReadsHeaderMachineIdAndState) {
  const TItems items = Run(CMD_PC_VIEW);
  const TSimModel m = Model();
  EXPECT_EQ(items, (TItems{Pc({0x84}), Mx({HS_READY}), Mx(HeaderOf(m)), Mx(Le32(m.MachineId)),
                           Mx(StateOf(kState))}));
  TWorkThread& w = gWorkThread;
  // The state byte is kept in two places, the link and the work status, and both must follow the
  // answer.
  EXPECT_EQ(w.Link.HubState, HS_READY);
  EXPECT_EQ(w.WorkStatus.HubState, HS_READY);
  EXPECT_EQ(w.WorkStatus.State, kState);
  // The machine id goes to the command's options and to the options in force.
  EXPECT_EQ(w.Opt.SetupHeader, static_cast<int>(m.MachineId));
  EXPECT_EQ(XOptions.SetupHeader, static_cast<int>(m.MachineId));
  EXPECT_TRUE(std::equal(m.Header.begin(), m.Header.end(), w.Blocks.HubHeader.begin()));
  EXPECT_FALSE(w.Results.IsVersionsDiffer);
  EXPECT_FALSE(w.Results.IsBoardDiffer);
}

TEST_F(MxExchangeTest, ViewOfABusyControllerReadsNothingMore) {
  Sim.With([](TSimModel& m) { m.HubState = HS_BUSY; });
  // A busy answer ends the exchange after the state byte, yet MxCmd() still returns 1: the
  // exchange itself succeeded. The stored state record therefore keeps its zero values.
  EXPECT_EQ(Run(CMD_PC_VIEW), (TItems{Pc({0x84}), Mx({HS_BUSY})}));
  EXPECT_EQ(gWorkThread.Link.HubState, HS_BUSY);
  EXPECT_EQ(gWorkThread.WorkStatus.State, TMxState{});
}

TEST_F(MxExchangeTest, StartSendsFlagsAndKindAndReadsTheState) {
  gWorkThread.Command.MCmd = MCMD_MOVEPOS;
  gWorkThread.Loop.WFrame = 17;
  // The PC sends two little-endian words after the state byte, first the flags derived from the
  // command and then the command number itself, eight bytes in one item.
  const uint32_t flags = GetMCmdFlags(MCMD_MOVEPOS);
  const TItems items = Run(CMD_PC_START);
  const TMxState state = Model().State;  // a new command clears the error and detail words
  EXPECT_EQ(items, (TItems{Pc({0x85}), Mx({HS_SETUP}), Pc(Cat({Le32(flags), Le32(MCMD_MOVEPOS)})),
                           Mx(StateOf(state))}));
  EXPECT_EQ(gWorkThread.Link.HubState, HS_SETUP);
  EXPECT_EQ(gWorkThread.WorkStatus.WFrame, 17);
  EXPECT_EQ(gWorkThread.WorkStatus.State, state);
}

TEST_F(MxExchangeTest, CommandsWithNothingAfterTheState) {
  for (int cmd : {CMD_PC_STOP, CMD_PC_UPDDINFO}) {
    // The state is set again for each command, so the answer to the second does not depend on what
    // the first did to the model.
    Sim.With([](TSimModel& m) { m.HubState = HS_WAIT; });
    EXPECT_EQ(Run(cmd), (TItems{Pc({static_cast<uint8_t>(cmd)}), Mx({HS_WAIT})})) << cmd;
    EXPECT_EQ(gWorkThread.Link.HubState, HS_WAIT);
  }
  // After RESET the controller counts as disabled, whatever it answered.
  Sim.With([](TSimModel& m) { m.HubState = HS_ERROR; });
  // The wire still shows HS_ERROR as sent; only the two stored copies become HS_DISABLE.
  EXPECT_EQ(Run(CMD_PC_RESET), (TItems{Pc({0x83}), Mx({HS_ERROR})}));
  EXPECT_EQ(gWorkThread.Link.HubState, HS_DISABLE);
  EXPECT_EQ(gWorkThread.WorkStatus.HubState, HS_DISABLE);
}

TEST_F(MxExchangeTest, InfoReadsTheZeroPointAndPosition) {
  Sim.With([](TSimModel& m) { m.Wpz = {11, 22, 33}; });
  struct {
    // The byte sent after the setup block combines a mode bit with the INFO sub-command.
    // MINF_RDWPZPOS adds no bits to it, so the bare mode bit is expected: 0x10, 0x20 or 0x40, and
    // none for mode 3, which is outside the three known modes.
    int Mode;
    uint8_t ModeBit;
  } modes[] = {{MD_ENGRAVE, 0x10}, {MD_SURF, 0x20}, {MD_MILL, 0x40}, {3, 0x00}};
  for (const auto& c : modes) {
    gWorkThread.Opt.Mode = c.Mode;
    // Cleared on every pass, so the ready flag and the coordinates checked below must come from
    // this exchange and not from the previous mode.
    gWorkThread.CoordInfo = {};
    gWorkThread.CoordInfo.Cmd = MINF_RDWPZPOS;
    const TItems items = Run(CMD_PC_INFO);
    const TSimModel m = Model();
    // The record is the zero point as three little-endian words, followed by the whole state
    // record, whose X, Y and Z supply xyz_pos.
    const TBytes record = Cat({Le32(11), Le32(22), Le32(33), StateOf(kState)});
    EXPECT_EQ(items, (TItems{Pc({0x86}), Mx({HS_READY}), Mx(HeaderOf(m)), Mx(SetupOf(m)),
                             Pc({c.ModeBit}), Mx(record)}))
        << c.Mode;
    const TWorkThread& w = gWorkThread;
    EXPECT_EQ(w.CoordInfo.IsMInf_Ready, 1);
    EXPECT_EQ(w.CoordInfo.xyz_wpz, (std::array<int32_t, 3>{11, 22, 33}));
    EXPECT_EQ(w.CoordInfo.xyz_pos, (std::array<int32_t, 3>{1000, -2000, 300}));
    EXPECT_TRUE(w.Results.IsSetupReady);
    EXPECT_FALSE(w.Results.IsSettingsDiffer);
    // Serializing the stored setup must give back the very bytes received, machine id included, so
    // decoding loses nothing.
    const TSetupBytes stored = SerializeSetupState(w.Setup);
    EXPECT_EQ(TBytes(stored.begin(), stored.end()), SetupOf(m));
    EXPECT_EQ(w.Opt.SetupHeader, static_cast<int>(m.MachineId));
    EXPECT_EQ(XOptions.SetupHeader, static_cast<int>(m.MachineId));
    EXPECT_EQ(w.WorkStatus.State, kState);
  }
}

TEST_F(MxExchangeTest, InfoWritesTheZeroPointAndPositionBack) {
  TWorkThread& w = gWorkThread;
  w.CoordInfo.Cmd = MINF_WRWPZPOS;
  w.CoordInfo.xyz_wpz = {7, 8, 9};
  w.CoordInfo.xyz_pos = {-1, -2, -3};
  w.CoordInfo.IsMInf_WrAbsMode = 1;
  const TItems items = Run(CMD_PC_INFO);
  TSimModel m = Model();
  // Writing is a read, modify and write: the controller first sends its current record, here a
  // zero point of 0, 0, 0 with kState. The PC then returns it with only the requested coordinates
  // and the absolute-mode bit changed, so the other state fields survive.
  const TBytes sent = Cat({Le32(0), Le32(0), Le32(0), StateOf(kState)});
  TMxState back = kState;
  back.X = -1;
  back.Y = -2;
  back.Z = -3;
  back.Flags |= MXS_ABS_MODE;
  const TBytes written = Cat({Le32(7), Le32(8), Le32(9), StateOf(back)});
  EXPECT_EQ(items, (TItems{Pc({0x86}), Mx({HS_READY}), Mx(HeaderOf(m)), Mx(SetupOf(m)),
                           Pc({0x10 | MINF_WRWPZPOS}), Mx(sent), Pc(written), Ack()}));
  EXPECT_EQ(m.Wpz, (std::array<int32_t, 3>{7, 8, 9}));
  EXPECT_EQ(m.State.X, -1);
  EXPECT_TRUE(m.State.Flags & MXS_ABS_MODE);
  // The request's own values stand; the status shows the record as written, and that the
  // zero point was written.
  EXPECT_EQ(w.CoordInfo.IsMInf_Ready, 1);
  EXPECT_EQ(w.CoordInfo.xyz_wpz, (std::array<int32_t, 3>{7, 8, 9}));
  EXPECT_EQ(w.CoordInfo.xyz_pos, (std::array<int32_t, 3>{-1, -2, -3}));
  // This bit is added only after `written` was built and compared: it appears in the local status
  // and is not part of the record sent to the controller.
  back.Flags |= MXS_WPZ_WRITTEN;
  EXPECT_EQ(w.WorkStatus.State, back);

  // Without the absolute flag the bit is cleared in what is written; MINF_WRWPZ writes the
  // zero point alone and reads the position.
  w.CoordInfo.Cmd = MINF_WRWPZ;
  w.CoordInfo.xyz_wpz = {70, 80, 90};
  // Zeroed so that the -1, -2, -3 expected below can only have been read from the controller,
  // where the first write left them.
  w.CoordInfo.xyz_pos = {};
  const TItems again = Run(CMD_PC_INFO);
  m = Model();
  // Item 4 is the sub-command byte, item 6 the record written back and item 7 the closing '$'. The
  // size is asserted first because the checks index into the list.
  ASSERT_EQ(again.size(), 8u);
  EXPECT_EQ(again[4], Pc({0x10 | MINF_WRWPZ}));
  EXPECT_EQ(again[6].Data, Cat({Le32(70), Le32(80), Le32(90), StateOf(m.State)}));
  EXPECT_EQ(w.CoordInfo.xyz_pos, (std::array<int32_t, 3>{-1, -2, -3}));
}

TEST_F(MxExchangeTest, InfoSetsTheZeroPointAtThePosition) {
  gWorkThread.CoordInfo.Cmd = MINF_SETWPZ;
  const TItems items = Run(CMD_PC_INFO);
  // Six items and not eight: the PC sends only the sub-command and writes no record back. The
  // controller takes its own position as the zero point, and the record it returns already shows
  // 1000, -2000, 300.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[4], Pc({0x10 | MINF_SETWPZ}));
  EXPECT_EQ(gWorkThread.CoordInfo.xyz_wpz, (std::array<int32_t, 3>{1000, -2000, 300}));
}

TEST_F(MxExchangeTest, InfoWritesNothingToAControllerWhoseSetupDiffers) {
  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    // One step of difference in a single setup field is enough to turn the requested write into a
    // plain position read (MINF_RDPOS). The requested 7, 8, 9 is then replaced by the controller's
    // 5, 5, 5, and the difference is reported as bit 0 of the first word.
    s.StepX += 1;
    m.SetSetup(s);
    m.Wpz = {5, 5, 5};
  });
  TWorkThread& w = gWorkThread;
  w.CoordInfo.Cmd = MINF_WRWPZPOS;
  w.CoordInfo.xyz_wpz = {7, 8, 9};
  const TItems items = Run(CMD_PC_INFO);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[4], Pc({0x10 | MINF_RDPOS}));
  EXPECT_EQ(Model().Wpz, (std::array<int32_t, 3>{5, 5, 5}));
  EXPECT_TRUE(w.Results.IsSettingsDiffer);
  EXPECT_EQ(w.Results.SetDifWords[0], 0x1);
  EXPECT_EQ(w.CoordInfo.IsMInf_Ready, 1);
  EXPECT_EQ(w.CoordInfo.xyz_wpz, (std::array<int32_t, 3>{5, 5, 5}));
}

TEST_F(MxExchangeTest, InfoLevelControlBitStopsItsComparison) {
  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    // The first level-control value differs from the program's, but bit 0x200 in the kind field
    // switches the comparison off, so no difference is reported. The bit is also removed from the
    // setup that is stored.
    s.ZCtl.Val[0] += 1;
    s.ZCtl.Val[ZCTL_KIND_FIELD] |= 0x200;
    m.SetSetup(s);
  });
  Run(CMD_PC_INFO);
  TWorkThread& w = gWorkThread;
  EXPECT_FALSE(w.Results.IsZCtlCompare);
  EXPECT_FALSE(w.Results.IsSettingsDiffer);
  EXPECT_EQ(w.Setup.ZCtl.Val[ZCTL_KIND_FIELD] & 0x200, 0);

  Sim.With([](TSimModel& m) {
    TSetupState s = m.SetupState();
    // The changed value from the first half is still in the model, so clearing the bit alone makes
    // the same difference count, now as bit 0 of the third word.
    s.ZCtl.Val[ZCTL_KIND_FIELD] &= ~0x200;
    m.SetSetup(s);
  });
  Run(CMD_PC_INFO);
  EXPECT_TRUE(w.Results.IsZCtlCompare);
  EXPECT_TRUE(w.Results.IsSettingsDiffer);
  EXPECT_EQ(w.Results.SetDifWords[2], 0x1);
}

TEST_F(MxExchangeTest, TestSendsTheMagnetParameters) {
  StartLog();
  gWorkThread.Command.MCmd = MCMD_TEST;
  Sim.With([](TSimModel& m) { m.TSensorPrec = 0x1234; });
  gMgTest.FACtl = {1, 1, 800, 7000, 20, 1500};
  const TItems items = Run(CMD_PC_TEST);
  // Numbers go out low byte first: 800 is 0x0320 and is sent as 20 03, 7000 is 0x1B58 and is sent
  // as 58 1B, and 1500 is 0x05DC and is sent as DC 05.
  const TBytes request = {1, 0, 1, 0, 0x20, 0x03, 0x58, 0x1B, 20, 0, 0, 0, 0xDC, 0x05, 0, 0};
  EXPECT_EQ(items,
            (TItems{Pc({0x89}), Mx({HS_READY}), Mx(Le32(0x1234)), Pc(request), Ack()}));
  EXPECT_EQ(gWorkThread.Blocks.TSensorPrec, 0x1234);
  EXPECT_FALSE(gWorkThread.Results.IsMgTestDisabled);
  EXPECT_NE(LogText().find("ProcessCmdPcTest() = 1, FACtl { fa_cmd = 1 (MG_MODE_NOPULSE), "
                           "f = 800, a = 7000, t_imp = 20, t_req = 1500, is_mg_up = 1 }, "
                           "TSensorPrec = 4660\n"),
            std::string::npos)
      << LogText();
  // gMgTest is global and would otherwise carry these parameters into later tests.
  gMgTest.FACtl = {};
}

TEST_F(MxExchangeTest, TestIsRefusedByADisabledController) {
  Sim.With([](TSimModel& m) { m.HubState = HS_DISABLE; });
  // The refusal comes after the state byte, before the sensor word is read or any parameter is
  // sent. MxCmd() still returns 1, so callers must look at IsMgTestDisabled, and TSensorPrec holds
  // 0x8000 in place of a reading.
  EXPECT_EQ(Run(CMD_PC_TEST), (TItems{Pc({0x89}), Mx({HS_DISABLE})}));
  EXPECT_TRUE(gWorkThread.Results.IsMgTestDisabled);
  EXPECT_EQ(gWorkThread.Blocks.TSensorPrec, 0x8000);
}

TEST_F(MxExchangeTest, ExInfoReadsTheVectorQueue) {
  TSimModel::TQueue queue{};
  // The values wrap at 256, and neighbouring bytes always differ, so a block shifted by one byte
  // would not match.
  for (size_t i = 0; i < queue.size(); ++i) queue[i] = static_cast<uint8_t>(i * 7);
  Sim.With([&](TSimModel& m) { m.VecQueue = queue; });
  gWorkThread.Command.DInfoSelector = EXINFO_VECQUEUE;
  EXPECT_EQ(Run(CMD_PC_EXINFO), (TItems{Pc({0x8A}), Mx({HS_READY}), Pc({8}), Ack(),
                                         Mx(TBytes(queue.begin(), queue.end()))}));
  EXPECT_EQ(gWorkThread.Blocks.VecQueueBlock, queue);
}

TEST_F(MxExchangeTest, ExInfoHistoryBlockFollowsItsCount) {
  gWorkThread.Command.MCmd = MCMD_DINFO;
  gWorkThread.Command.DInfoSelector = EXINFO_ERR_HISTORY;
  TSimModel::THistory history{};
  for (size_t i = 0; i < history.size(); ++i) history[i] = static_cast<uint8_t>(255 - i);
  struct {
    uint8_t Count;
    size_t Size;
  } cases[] = {{0, 4}, {1, 8}, {2, 8}, {124, 252}, {125, 256}, {126, 256}};
  // The sizes fit 4 bytes plus 2 per entry, rounded up to a multiple of 4. A count of 1 gives 6
  // and so 8, 2 gives exactly 8, and 125 gives 254 and so 256. 126 is the largest count taken; the
  // next test shows 127 refused.
  for (const auto& c : cases) {
    Sim.With([&](TSimModel& m) {
      m.ErrHistory = history;
      m.ErrHistoryCount = c.Count;
    });
    // Every case sends a prefix of the same history, so without this the bytes of an earlier case
    // could satisfy the check of a later one.
    gWorkThread.Blocks.ErrHistory.fill(0);
    const TBytes block(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(c.Size));
    EXPECT_EQ(Run(CMD_PC_EXINFO),
              (TItems{Pc({0x8A}), Mx({HS_READY}), Pc({4}), Ack(), Mx({c.Count}), Mx(block)}))
        << int(c.Count);
    EXPECT_EQ(gWorkThread.Blocks.ErrHistoryCount, c.Count);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), gWorkThread.Blocks.ErrHistory.begin()));
  }
}

TEST_F(MxExchangeTest, ExInfoRefusesAHistoryBeyondItsBuffer) {
  gWorkThread.Command.MCmd = MCMD_DINFO;
  gWorkThread.Command.DInfoSelector = EXINFO_ERR_HISTORY;
  // A value the controller does not send, so an overwritten count would be noticed.
  gWorkThread.Blocks.ErrHistoryCount = 9;
  gWorkThread.Flags.StopWorkFlag = true;  // give up at the first failure
  Sim.With([](TSimModel& m) { m.ErrHistoryCount = 127; });
  EXPECT_EQ(MxCmd(CMD_PC_EXINFO), 0);
  Settle();
  EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE) << "protocol error 13";
  EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
  EXPECT_EQ(gWorkThread.Blocks.ErrHistoryCount, 9) << "nothing was stored";
  EXPECT_EQ(gWorkThread.Blocks.ErrHistory, decltype(gWorkThread.Blocks.ErrHistory){});
  const TSimModel m = Model();
  // A single exchange shows that the command was not tried again. Item 4 follows the command, the
  // state, the selector and the '$'.
  ASSERT_EQ(m.Exchanges.size(), 1u);
  EXPECT_EQ(m.Exchanges[0].Items[4], Mx({127})) << "the count came, the block was not taken";
}

TEST_F(MxExchangeTest, ExtSendsTheKeyAndReadsTheDisplay) {
  TSimModel::TDisplay text{};
  const char* shown = "Main menu       X 12.500";
  // Exactly 24 characters are copied, without the terminating null; the rest of the display stays
  // zero.
  std::copy(shown, shown + 24, text.begin());
  Sim.With([&](TSimModel& m) { m.Display = text; });
  struct {
    int Key;
    uint8_t Sent;
  } cases[] = {{RKBD_NO_KEY, 0}, {0, 1}, {5, 6}, {15, 16}};
  // The key is sent as its number plus one, which leaves 0 free to mean that no key is pressed:
  // key 0 goes out as 1 and key 15 as 16.
  for (const auto& c : cases) {
    gWorkThread.RKbd.RKbdKey = c.Key;
    gWorkThread.RKbd.RKbdText.fill(0);
    EXPECT_EQ(Run(CMD_PC_EXT), (TItems{Pc({0x8E}), Mx({HS_READY}), Pc({c.Sent}),
                                        Mx(TBytes(text.begin(), text.end()))}))
        << c.Key;
    EXPECT_EQ(gWorkThread.RKbd.RKbdText, text);
  }
}

// The simulated controller's work loop, driven with the program's block functions alone: the
// request it sends while it waits for data, the action it takes, the work-state words, and an
// action cut short.

#include "sim/sim_work_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "support/com_port_file.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

namespace {

using TBytes = std::vector<uint8_t>;

// TearDown runs while the members still exist, so the link layer is reset before the Cfg it was
// given by address is destroyed.
class SimWorkControllerTest : public ::testing::Test {
 protected:
  // The order matters: the COM port number must lead to the simulator's port before the channel on
  // it is opened. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    InitMxUsb();
    PointComPort(7, Sim.PortPath());
    RsSetDefaultCfg(&Cfg, RS_CPU_KR, 7);
    RsAssignCfg(&Cfg);
    ASSERT_EQ(ExInitRsChannel(), 1);
    Command(MCMD_ENGRAVE);
  }
  void TearDown() override { ResetRsLayer(); }

  // The controller runs a command of the kind and waits for data.
  void Command(int mcmd) {
    // The block is zero but for the command kind, a little-endian word at offset 4, so its flags
    // word at offset 0 is 0.
    TMCmdBytes block{};
    PutLe32(block.data() + 4, mcmd);
    Sim.With([&block](TSimModel& m) {
      m.CmdBlocks.push_back(block);
      m.HubState = HS_WAIT;
      m.WorkPlan = {{HS_WAIT, 1000000}};
      // The tests look for this X again in the data request and in the state record, where a
      // zeroed record would fail the check.
      m.State.X = 11;
    });
  }
  // Sends a GET and returns the state byte. The caller must then go through the rest of the
  // exchange that state calls for, such as ReadRequest and an action in HS_WAIT.
  int Get() {
    uint8_t state = 0;
    EXPECT_EQ(MxSendByte(CMD_PC_GET), 1);
    EXPECT_EQ(MxReadHubState(&state), 1) << Cfg.ErrWord;
    return state;
  }
  TWaitRequest ReadRequest() {
    TBytes b(WAIT_REQUEST_SIZE);
    EXPECT_EQ(MxReadReply(WAIT_REQUEST_SIZE, b.data()), 1);
    return DecodeWaitRequest(b.data());
  }
  // A block of the PC and the controller's acknowledgement.
  void Write(TBytes b) {
    EXPECT_EQ(MxXmitBlock(static_cast<int>(b.size()), b.data(), true, false, false), 1);
    EXPECT_EQ(MxReadAck(), 1);
  }
  // Sends the action code and its data as two blocks, each acknowledged by itself. A row or Z
  // profile announced in the data is left for the caller to send next.
  void SendAct(uint8_t act, const TActData& d) {
    Write({act});
    const auto bytes = EncodeActData(d);
    Write(TBytes(bytes.begin(), bytes.end()));
  }

  TTempHome Home;
  TScaledClock Clock{8};
  TSimWorkController Sim;
  TRsCfg Cfg{};
};

TEST_F(SimWorkControllerTest, ARowAndAMoveWithPrescanValuesAreTakenAndRecorded) {
  ASSERT_EQ(Get(), HS_WAIT);
  TWaitRequest r = ReadRequest();
  EXPECT_EQ(r.WFrameCur, 0);
  // The low half is 0 when there is nothing to report; the pause tests below find 0x10 and the
  // reason bits there.
  EXPECT_EQ(r.Request, static_cast<int32_t>(0xFFFF0000u));
  EXPECT_EQ(r.State.X, 11);
  TActData line;
  line.Frame = 1;
  line.X = 5;
  // The count must match the three bytes written as the row below.
  line.SetRowBytes(3);
  SendAct(ACT_LINE, line);
  Write({7, 0, 9});
  ASSERT_TRUE(Sim.WaitIdle());

  ASSERT_EQ(Get(), HS_WAIT);
  r = ReadRequest();
  EXPECT_EQ(r.WFrameCur, 1) << "the frame just taken";
  TActData move;
  move.Frame = 2;
  // The flag and the count go together: the profile block is sent only for an action that has
  // both.
  move.Flags = AF_ZPRESCAN;
  move.SetPrescanCount(2);
  SendAct(ACT_MOVE, move);
  // The profile takes two bytes for each value and four more: a count of 2 makes 2 * 2 + 4 = 8
  // bytes, the length compared below.
  Write(TBytes(2 * 2 + 4, 1));
  ASSERT_TRUE(Sim.WaitIdle());

  const std::vector<TSimAction> got = Sim.WorkSnapshot().Actions;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Act, ACT_LINE);
  EXPECT_EQ(got[0].Data, line);
  EXPECT_EQ(got[0].Row, (TBytes{7, 0, 9}));
  EXPECT_EQ(got[1].Act, ACT_MOVE);
  EXPECT_EQ(got[1].Prescan, TBytes(8, 1));
  EXPECT_EQ(Sim.WorkSnapshot().WFrameCur, 2);
}

// ACT_NULL ends the exchange with its one code byte. Both are recorded as actions, yet WFrameCur
// stays 0.
TEST_F(SimWorkControllerTest, NothingToDoIsTheCodeAloneAndTakesNoFrame) {
  ASSERT_EQ(Get(), HS_WAIT);
  ReadRequest();
  Write({ACT_NULL});
  ASSERT_EQ(Get(), HS_WAIT);
  EXPECT_EQ(ReadRequest().WFrameCur, 0);
  Write({ACT_NULL});
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.WorkSnapshot().Actions.size(), 2u);
}

TEST_F(SimWorkControllerTest, TheWorkStateTakesTheControlWordAndAPauseRequest) {
  // The control word's bits decide what follows it: 0x1 or 0x3 a 512-byte table, 0x4 a four-byte
  // period, and 0 the controller's own mask in the other direction.
  Sim.WithWork([](TSimWorkModel& m) { m.WorkStateExchange = true; });
  const struct {
    const char* What;
    uint32_t Word;
    size_t Follows;  // bytes the PC sends behind the word
  } cases[] = {
      {"nothing new: the controller's mask", 0, 0},
      {"a tone table", 0x1, 512},
      {"the scan timer period", 0x4, 4},
      {"a table and the period", 0x3 | 0x4, 512 + 4},
  };
  for (const auto& c : cases) {
    Sim.With([](TSimModel& m) { m.HubState = HS_WORK; });
    ASSERT_EQ(Get(), HS_WORK) << c.What;
    TBytes state(MX_STATE_SIZE);
    ASSERT_EQ(MxReadReply(MX_STATE_SIZE, state.data()), 1) << c.What;
    EXPECT_EQ(DecodeMxState(state.data()).X, 11) << c.What;
    TBytes word(4);
    PutLe32(word.data(), static_cast<int32_t>(c.Word));
    Write(word);
    // With no values from the PC the controller sends its mask, which must be read here or it
    // would be left in front of the next reply.
    if (c.Word == 0) {
      TBytes mask(4);
      ASSERT_EQ(MxReadReply(4, mask.data()), 1) << c.What;
      EXPECT_EQ(GetLe32(mask.data()), 0) << c.What;
    }
    // The table goes before the period, so the word 0x3 | 0x4 = 0x7 is followed by 512 bytes and
    // then by 4.
    if (c.Word & 0x3) Write(TBytes(512, 2));
    if (c.Word & 0x4) Write(TBytes(4, 3));
    ASSERT_TRUE(Sim.WaitIdle()) << c.What;
    EXPECT_EQ(Sim.WorkSnapshot().ControlWords.back(), c.Word) << c.What;
    EXPECT_EQ(Cfg.ErrWord, 0u) << c.What;
  }
  // The user's pause request reaches the controller, which reports its pause next.
  Sim.With([](TSimModel& m) { m.HubState = HS_WORK; });
  ASSERT_EQ(Get(), HS_WORK);
  TBytes state(MX_STATE_SIZE);
  ASSERT_EQ(MxReadReply(MX_STATE_SIZE, state.data()), 1);
  TBytes word(4);
  // The pause bit announces no values, so the controller's mask is the next block, as with a word
  // of 0.
  PutLe32(word.data(), 0x800);
  Write(word);
  TBytes mask(4);
  ASSERT_EQ(MxReadReply(4, mask.data()), 1);
  // Here the test itself ends the work state; the next test has the model leave it on the pause
  // request.
  Sim.With([](TSimModel& m) { m.HubState = HS_WAIT; });
  ASSERT_EQ(Get(), HS_WAIT);
  const TWaitRequest r = ReadRequest();
  EXPECT_EQ(r.Request, static_cast<int32_t>(0xFFFF0010u));
  EXPECT_TRUE(r.State.Flags & MXS_PAUSED);
  Write({ACT_NULL});
  ASSERT_TRUE(Sim.WaitIdle());
}

TEST_F(SimWorkControllerTest, HeldInItsWorkStateItWaitsForDataOnlyOnceThePcAsksForAPause) {
  Sim.StartRasterRun();
  Sim.WithWork([](TSimWorkModel& m) { m.WorkUntilPauseReq = true; });
  Sim.With([](TSimModel& m) { m.HubState = HS_WORK; });
  // The PC's words without and then with the pause request, and the state the next GET finds.
  const struct {
    uint32_t Word;
    int Next;
  } cases[] = {{0, HS_WORK}, {0x4, HS_WORK}, {0x800, HS_WAIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Word);
    ASSERT_EQ(Get(), HS_WORK);
    TBytes state(MX_STATE_SIZE);
    ASSERT_EQ(MxReadReply(MX_STATE_SIZE, state.data()), 1);
    TBytes word(4);
    PutLe32(word.data(), static_cast<int32_t>(c.Word));
    Write(word);
    if (c.Word & 0x4) Write(TBytes(4, 3));
    // Clearing the pause bit leaves 0 for the words 0 and 0x800, which the mask answers. 0x4 stays
    // nonzero, and the period was sent instead.
    if ((c.Word & ~0x800u) == 0) {
      TBytes mask(4);
      ASSERT_EQ(MxReadReply(4, mask.data()), 1);
    }
    ASSERT_TRUE(Sim.WaitIdle());
    // The state is read from the model itself, before another GET: only the word 0x800 has moved
    // it to HS_WAIT.
    EXPECT_EQ(Sim.With([](TSimModel& m) { return m.HubState; }), c.Next);
  }
  ASSERT_EQ(Get(), HS_WAIT);
  const TWaitRequest r = ReadRequest();
  EXPECT_EQ(r.Request, static_cast<int32_t>(0xFFFF0010u)) << "the pause is reported";
  EXPECT_TRUE(r.State.Flags & MXS_PAUSED);
  Write({ACT_NULL});
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Cfg.ErrWord, 0u);
}

TEST_F(SimWorkControllerTest, AnActionCutShortIsNotTakenAndTheNextCommandIsServed) {
  // A starting value other than 0 lets the last request show that the broken action neither
  // advanced nor reset the frame.
  Sim.WithWork([](TSimWorkModel& m) { m.WFrameCur = 4; });
  ASSERT_EQ(Get(), HS_WAIT);
  ReadRequest();
  Write({ACT_LINE});
  // Ten bytes of ActData and nothing more.
  TBytes part(10, 0);
  // The length passed is 10 - 1 = 9, less than the action data needs. No acknowledgement is read,
  // as Write would do, because the controller never gets the whole block.
  ASSERT_EQ(MxXmitBlock(static_cast<int>(part.size()) - 1, part.data(), true, false, false), 1);
  ASSERT_TRUE(Sim.WaitIdle());
  // The action code was acknowledged, but an action is recorded only when its data has come too.
  EXPECT_TRUE(Sim.WorkSnapshot().Actions.empty());
  RecoverRsError(false);
  ASSERT_EQ(Get(), HS_WAIT);
  EXPECT_EQ(ReadRequest().WFrameCur, 4) << "the frame still to come";
  Write({ACT_NULL});
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.WorkSnapshot().Actions.size(), 1u);
}

TEST_F(SimWorkControllerTest, APauseAfterAFrameGivesItsReasonsOnceAndAPauseAskedForGivesNone) {
  // Each round starts a new run, so frame 1 can be sent again and the pause after it comes again.
  // The reasons are ORed into the request: 0x40 with 0x10 gives 0xFFFF0050, and 0 leaves
  // 0xFFFF0010.
  for (int32_t reasons : {0, 0x40, 0x80, 0x100}) {
    TSimFrameFaults faults;
    faults.PauseAfter = 1;
    faults.PauseReasons = reasons;
    Sim.StartRasterRun(faults);
    Command(MCMD_ENGRAVE);
    ASSERT_EQ(Get(), HS_WAIT) << reasons;
    ReadRequest();
    TActData line;
    // The frame matches PauseAfter, so the pause comes after this line. No row length is set, so
    // no row block follows.
    line.Frame = 1;
    SendAct(ACT_LINE, line);
    ASSERT_EQ(Get(), HS_WAIT) << reasons;
    TWaitRequest r = ReadRequest();
    EXPECT_EQ(r.Request, static_cast<int32_t>(0xFFFF0010u | static_cast<uint32_t>(reasons)))
        << reasons;
    EXPECT_TRUE(r.State.Flags & MXS_PAUSED) << reasons;
    Write({ACT_NULL});
    ASSERT_EQ(Get(), HS_WAIT) << reasons;
    r = ReadRequest();
    EXPECT_EQ(r.Request, static_cast<int32_t>(0xFFFF0000u)) << "reported once: " << reasons;
    Write({ACT_NULL});
    ASSERT_TRUE(Sim.WaitIdle());
  }
}

TEST_F(SimWorkControllerTest, FallenSilentItHearsAndDropsEverythingUntilItComesBack) {
  Sim.StartRasterRun({.SilentAfter = 1});
  Command(MCMD_ENGRAVE);
  ASSERT_EQ(Get(), HS_WAIT);
  ReadRequest();
  TActData line;
  line.Frame = 1;
  SendAct(ACT_LINE, line);
  ASSERT_TRUE(Sim.WaitIdle());
  // The next request never comes, nor an answer to any command after it.
  uint8_t state = 0;
  for (int cmd : {CMD_PC_GET, CMD_PC_VIEW}) {
    // Sending still succeeds, since the port takes the byte; the silence shows only when the state
    // byte is read. The link is recovered after each failure so that the next command starts
    // afresh.
    EXPECT_EQ(MxSendByte(static_cast<uint8_t>(cmd)), 1);
    EXPECT_EQ(MxReadHubState(&state), 0) << cmd;
    RecoverRsError(false);
  }
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(Sim.Snapshot().Silent);
  // Back again, it answers with the frame it took before it fell silent.
  Sim.With([](TSimModel& m) { m.Silent = false; });
  ASSERT_EQ(Get(), HS_WAIT);
  EXPECT_EQ(ReadRequest().WFrameCur, 1);
  Write({ACT_NULL});
  ASSERT_TRUE(Sim.WaitIdle());
}

}  // namespace

// The stop step of probing, magnet check and tool change in the waiting state.

#include "link/work_loop/wait_step_fixture.h"

#include "link/wire/mx_codes.h"
#include "link/serial/rs_cfg.h"

namespace {

// Runs ProcessWaitStop against the scripted controller and checks both what goes over the link and
// whether the oscillogram request survives. That request stands in three places, the step's
// locals, XOptions and the worker's options, so the table test sets and compares all three. An
// acknowledged stop that carries the save flag clears them, while a tool change or a missing
// acknowledgement leaves the options asking.
class WaitStopTest : public TWaitStepTest {
 protected:
  void SetUp() override {
    TWaitStepTest::SetUp();
    // A saving stop carries these limits: AMax_F arrives as ActData.X (850) and AMax_A as
    // ActData.Y (12000).
    gWorkThread.Opt.MgTestOpt.AMax_F = 850;
    gWorkThread.Opt.MgTestOpt.AMax_A = 12000;
  }
};

}  // namespace

TEST_F(WaitStopTest, StopStepGoesOutByCommandKind) {
  TActData save;
  save.X = 850;
  save.Y = 12000;
  save.Flags = AF_MGSAVETESTFA;
  TActData mgLow;
  mgLow.Flags = AF_NOERR_MGALOW;
  TActData mgLowSave = save;
  mgLowSave.Flags |= AF_NOERR_MGALOW;
  struct {
    const char* What;
    int MCmd;
    bool MgTestCheck;
    bool SaveOsc;
    uint8_t Act;          // the code sent, ACT_NULL for none
    TActData Data;        // what follows the code
    bool SaveOscAfter;    // the option still asks
  } cases[] = {
      {"touch", MCMD_TOUCH, false, false, ACT_STOP, {}, false},
      {"magnet check of the dialog", MCMD_MGCHECK, true, false, ACT_STOP, mgLow, false},
      {"touch keeping the oscillogram", MCMD_TOUCH, false, true, ACT_STOP, save, false},
      {"dialog check keeping it", MCMD_MGCHECK, true, true, ACT_STOP, mgLowSave, false},
      {"tool change", MCMD_SWTOOL, true, true, ACT_STOP, {}, true},
      {"engraving", MCMD_ENGRAVE, false, true, ACT_NULL, {}, true},
      {"info", MCMD_INFO, false, false, ACT_NULL, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Sim.ClearReceived();
    gWorkThread.Command.MCmd = c.MCmd;
    gWorkThread.Command.IsMgTestCheck = c.MgTestCheck;
    gWorkThread.Opt.MgTestOpt.IsSaveOsc_FA = c.SaveOsc;
    XOptions.MgTestOpt.IsSaveOsc_FA = c.SaveOsc;
    TWaitLocals l;
    l.IsSaveOsc_FA = c.SaveOsc;
    // The replies are scripted before the call because the step waits for each acknowledgement.
    // Kinds that send no stop script nothing, and their list of received blocks must stay empty.
    if (c.Act != ACT_NULL) TakeAction(c.Act);
    uint8_t act = 0xEE;
    TActData data;
    data.Frame = 77;  // whatever the caller held is not sent
    ASSERT_TRUE(ProcessWaitStop(l, act, data));
    Settle();
    EXPECT_EQ(act, c.Act);
    const auto got = ReceivedBlocks();
    if (c.Act == ACT_NULL) {
      EXPECT_TRUE(got.empty());
    } else {
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0], TBytes{c.Act});
      EXPECT_EQ(got[1], Bytes(EncodeActData(c.Data)));
      EXPECT_EQ(data, c.Data);
    }
    EXPECT_EQ(l.IsSaveOsc_FA != 0, c.SaveOscAfter);
    EXPECT_EQ(XOptions.MgTestOpt.IsSaveOsc_FA != 0, c.SaveOscAfter);
    EXPECT_EQ(gWorkThread.Opt.MgTestOpt.IsSaveOsc_FA != 0, c.SaveOscAfter);
    EXPECT_EQ(ErrWord(), 0u);
  }
}

TEST_F(WaitStopTest, UnansweredStopKeepsTheOscillogramRequest) {
  gWorkThread.Command.MCmd = MCMD_TOUCH;
  gWorkThread.Opt.MgTestOpt.IsSaveOsc_FA = 1;
  XOptions.MgTestOpt.IsSaveOsc_FA = 1;
  TWaitLocals l;
  l.IsSaveOsc_FA = 1;
  TakeBlock(1);
  // The code gets its acknowledgement and only the data block is left hanging, so the step fails
  // halfway through the message. Clearing the request any earlier than the second acknowledgement
  // would lose the oscillogram on the repeat.
  Sim.ExpectBlock(ACT_DATA_SIZE);  // taken, never acknowledged
  uint8_t act = 0;
  TActData data;
  EXPECT_FALSE(ProcessWaitStop(l, act, data));
  Settle();
  EXPECT_EQ(ErrWord(), RS_TIMEOUT);
  // The exchange is repeated with the request still standing.
  EXPECT_EQ(XOptions.MgTestOpt.IsSaveOsc_FA, 1);
  EXPECT_EQ(gWorkThread.Opt.MgTestOpt.IsSaveOsc_FA, 1);
}

// Controller answers that break off or arrive damaged, from a scripted controller: every one
// ends the exchange as a link error and leaves the worker's records as they were.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/math/checksums.h"
#include "common/files/le_bytes.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/rs_link_fixture.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "sim/sim_controller.h"
#include "support/bad_crc.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Header() {
  const auto h = MakeSimHeader(0, 0);
  return {h.begin(), h.end()};
}
TBytes Zeros(size_t n) { return TBytes(n, 0); }

// Plays one scripted answer per command through the real COM link. The worker is global, so it is
// reset before and after each test to keep its records from leaking into another.
class MxTruncatedTest : public TRsLinkFixture<8> {
 protected:
  void SetUp() override {
    TRsLinkFixture<8>::SetUp();
    InitMxUsb();
    gWorkThread.Reset();
    gWorkThread.Flags.StopWorkFlag = true;  // give up at the first failure
    Open();
  }
  void TearDown() override {
    gWorkThread.Reset();
    TRsLinkFixture<8>::TearDown();
  }
  void Answer(int state) {
    Sim.ExpectCommand();
    Sim.SendBlock({static_cast<uint8_t>(state)});
  }
};

}  // namespace

TEST_F(MxTruncatedTest, BrokenAnswersAreLinkErrors) {
  struct {
    const char* What;
    int Cmd;
    std::function<void(TScriptedController&)> Script;
    // RS_TIMEOUT is expected where bytes are missing, RS_BADCRC where the last block or
    // acknowledgement arrives in full but with a wrong value.
    uint32_t Error;
  } cases[] = {
      {"no state byte", CMD_PC_VIEW, [](TScriptedController& s) { s.ExpectCommand(); },
       RS_TIMEOUT},
      {"state byte without CRC", CMD_PC_RESET,
       [](TScriptedController& s) {
         s.ExpectCommand();
         // The state goes out as a bare byte. The read waits for the CRC behind it and times out,
         // so the command never acts on the state.
         s.SendBytes({HS_READY});
       },
       RS_TIMEOUT},
      {"header cut short", CMD_PC_VIEW,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         const TBytes h = Header();
         s.SendBytes(TBytes(h.begin(), h.begin() + 10));
       },
       RS_TIMEOUT},
      {"header damaged", CMD_PC_VIEW,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.SendBytes(WithBadCrc(Header()));
       },
       RS_BADCRC},
      {"state record cut short", CMD_PC_VIEW,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.SendBlock(Header());
         s.SendBlock({1, 2, 3, 4});
         s.SendBytes(Zeros(20));
       },
       RS_TIMEOUT},
      {"START state record damaged", CMD_PC_START,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_SETUP});
         s.ExpectBlock(8);
         // All 28 bytes of the record arrive and only the CRC is wrong, so this is not a time-out.
         s.SendBytes(WithBadCrc(Zeros(28)));
       },
       RS_BADCRC},
      {"TEST value cut short", CMD_PC_TEST,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.SendBytes({1, 2});
       },
       RS_TIMEOUT},
      {"TEST not acknowledged", CMD_PC_TEST,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.SendBlock({1, 2, 3, 4});
         s.ExpectBlock(16);
         // The value block before it was good. Only the answer to the 16-byte block is wrong, so
         // the value has already been stored when the exchange fails.
         s.SendBytes({'#'});
       },
       RS_BADCRC},
      {"EXINFO count damaged", CMD_PC_EXINFO,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.ExpectBlock(1);
         s.SendAck();
         // The count of 10 must not be used here, while in the next case the count is good and the
         // history behind it breaks off.
         s.SendBytes(WithBadCrc({10}));
       },
       RS_BADCRC},
      {"EXINFO history cut short", CMD_PC_EXINFO,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.ExpectBlock(1);
         s.SendAck();
         s.SendBlock({10});
         s.SendBytes(Zeros(20));
       },
       RS_TIMEOUT},
      {"EXT display cut short", CMD_PC_EXT,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.ExpectBlock(1);
         s.SendBytes(Zeros(31));
       },
       RS_TIMEOUT},
      {"INFO record cut short", CMD_PC_INFO,
       [](TScriptedController& s) {
         s.ExpectCommand();
         s.SendBlock({HS_READY});
         s.SendBlock(Header());
         TSetupState setup;
         // A setup made from default options passes the content check, so the exchange gets as far
         // as the record that is cut short.
         LoadSetupFromOptions(setup, TOptions());
         const TSetupBytes b = SerializeSetupState(setup);
         s.SendBlock(TBytes(b.begin(), b.end()));
         s.ExpectBlock(1);
         s.SendBytes(Zeros(39));
       },
       RS_TIMEOUT},
  };
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    // Each case starts from fresh records, and the stop flag is set again after the reset. Without
    // it a failed exchange would not be given up at the first error.
    w.Reset();
    w.Flags.StopWorkFlag = true;
    w.Command.DInfoSelector = EXINFO_ERR_HISTORY;
    // -1 tells a count that was never touched from one that was set to 0.
    w.Blocks.ErrHistoryCount = -1;
    c.Script(Sim);
    EXPECT_EQ(MxCmd(c.Cmd), 0) << c.What;
    Settle();
    EXPECT_EQ(Cfg.ErrWord, c.Error) << c.What;
    EXPECT_TRUE(w.Handshake.RsErrStopFlag) << c.What;
    EXPECT_EQ(w.Link.HubState, HS_DISABLE) << c.What;
    EXPECT_EQ(w.WorkStatus.State, TMxState{}) << c.What;
    // Of the two TEST cases, only the unacknowledged one with RS_BADCRC got its value across.
    const bool valueCame = c.Cmd == CMD_PC_TEST && c.Error == RS_BADCRC;
    // The bytes 1, 2, 3, 4 are read low byte first and give 0x04030201; 0x8000 is what the reset
    // leaves.
    EXPECT_EQ(w.Blocks.TSensorPrec, valueCame ? 0x04030201 : 0x8000) << c.What;
    // The count is 0 only when the count block was good and the history was cut short: a partial
    // history is not announced as 10 entries. A damaged count leaves -1.
    EXPECT_EQ(w.Blocks.ErrHistoryCount, c.Cmd == CMD_PC_EXINFO && c.Error == RS_TIMEOUT ? 0 : -1)
        << c.What;
    EXPECT_EQ(w.RKbd.RKbdText, decltype(w.RKbd.RKbdText){}) << c.What;
    EXPECT_EQ(w.CoordInfo.IsMInf_Ready, 0) << c.What;
    Sim.ClearReceived();
    // The next script needs a line without leftovers and a clear error word, or its command would
    // fail before the controller is asked.
    RecoverRsError(false);
  }
}

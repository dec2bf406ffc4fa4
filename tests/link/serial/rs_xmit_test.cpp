// Block transfers of the serial channel over a pseudo-terminal to the simulated controller:
// both directions, every time-out, poll mode, the sticky error word and its recovery.

#include <pty.h>
#include <unistd.h>

#include <numeric>
#include <vector>

#include "link/rs_link_fixture.h"
#include "link/serial/rs_state.h"
#include "link/serial/serial_port.h"

namespace {

std::vector<uint8_t> AllByteValues() {
  std::vector<uint8_t> bytes(256);
  std::iota(bytes.begin(), bytes.end(), 0);
  return bytes;
}

}  // namespace

TEST_F(TRsLinkTest, EveryByteValuePassesBothWays) {
  Open();
  std::vector<uint8_t> out = AllByteValues();
  Sim.ExpectBytes(out.size());
  ASSERT_EQ(XmitData(static_cast<int>(out.size()), out.data(), 1), 1);
  Settle();
  ASSERT_EQ(Sim.Received().size(), 1u);
  EXPECT_EQ(Sim.Received()[0].Data, out);

  Sim.SendBytes(AllByteValues());
  std::vector<uint8_t> in(256);
  ASSERT_EQ(XmitData(256, in.data(), 0), 1);
  EXPECT_EQ(in, AllByteValues());
  EXPECT_EQ(Cfg.RxCount, 256u);
  EXPECT_EQ(RsOk(&Cfg), 1);
}

TEST_F(TRsLinkTest, EmptyTransfersSucceedOnlyOnASoundChannel) {
  Open();
  EXPECT_EQ(XmitData(0, nullptr, 0), 1);
  EXPECT_EQ(XmitData(0, nullptr, 1), 1);
  uint8_t byte = 0;
  EXPECT_EQ(XmitData(-1, &byte, 1), 0);
  EXPECT_EQ(XmitData(1, nullptr, 1), 0);
  EXPECT_EQ(Cfg.ErrWord, 0u);

  Cfg.ErrWord = RS_BADCRC;
  EXPECT_EQ(XmitData(0, nullptr, 0), 0);
  Sim.ExpectBytes(1);
  EXPECT_EQ(XmitData(1, &byte, 1), 0);
  Settle();
  EXPECT_FALSE(Sim.Received()[0].Complete) << "nothing may reach the line";
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
}

struct TReadCase {
  const char* Name;
  int Count;
  int Sent;             // bytes the controller sends
  uint32_t DelayAfter;  // a pause before the byte with this index (0: none)
  uint32_t DelayMs;
  uint32_t EveryMs;  // a delay before every byte
  bool Ok;
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

// Real time runs only twice as fast here: the cases that must not time out keep a wide
// margin of real time under a loaded machine.
class TRsReadTimeoutTest : public TRsLinkFixture<2>,
                           public ::testing::WithParamInterface<TReadCase> {};

TEST_P(TRsReadTimeoutTest, ReadEndsAsTheTimeOutsSay) {
  const TReadCase& c = GetParam();
  Open();
  std::vector<uint8_t> bytes(c.Sent);
  std::iota(bytes.begin(), bytes.end(), 1);
  Sim.Line().DelayEvery(c.EveryMs ? 1 : 0, c.EveryMs);
  if (c.DelayAfter) {
    Sim.SendBytes({bytes.begin(), bytes.begin() + c.DelayAfter});
    Sim.Pause(c.DelayMs);
    Sim.SendBytes({bytes.begin() + c.DelayAfter, bytes.end()});
  } else if (c.Sent) {
    Sim.SendBytes(bytes);
  }
  std::vector<uint8_t> in(c.Count);
  EXPECT_EQ(XmitData(c.Count, in.data(), 0), c.Ok ? 1 : 0);
  EXPECT_EQ(Cfg.ErrWord, c.Ok ? 0u : RS_TIMEOUT);
  if (c.Ok) {
    EXPECT_EQ(in, bytes);
  }
  Settle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TRsReadTimeoutTest,
    ::testing::Values(
        TReadCase{"NothingComes", 4, 0, 0, 0, 0, false},
        TReadCase{"FewerBytesThanAsked", 5, 3, 0, 0, 0, false},
        TReadCase{"SilenceLongerThanTheInterval", 6, 6, 2, 250, 0, false},
        TReadCase{"SilenceShorterThanTheInterval", 6, 6, 2, 20, 0, true},
        TReadCase{"SteadyBytesPastTheTotal", 20, 20, 0, 0, 45, false},
        TReadCase{"SteadyBytesWithinTheTotal", 5, 5, 0, 0, 20, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TRsLinkTest, ATimeOutSticksUntilTheWordIsCleared) {
  Open();
  uint8_t byte = 0;
  EXPECT_EQ(XmitData(1, &byte, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);

  Sim.SendBytes({0x11});
  Settle();
  EXPECT_EQ(XmitData(1, &byte, 0), 0) << "a pending error fails at once";
  EXPECT_EQ(Cfg.RxCount, 0u);

  RsReset();
  EXPECT_EQ(XmitData(1, &byte, 0), 1);
  EXPECT_EQ(byte, 0x11);
}

TEST_F(TRsLinkTest, ResetRsInterruptsDiscardsStaleBytesAndClearsTheRecord) {
  Open();
  Sim.SendBytes({1, 2, 3, 4, 5});
  Settle();
  Cfg.ErrWord = RS_TIMEOUT;
  Cfg.FnCode = FN_READMEM;
  Cfg.ByteNo = 3;
  ResetRsInterrupts();
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_EQ(Cfg.FnCode, FN_NULL);
  EXPECT_EQ(Cfg.ByteNo, 0);

  Sim.SendBytes({0x42});
  uint8_t byte = 0;
  ASSERT_EQ(XmitData(1, &byte, 0), 1);
  EXPECT_EQ(byte, 0x42);
}

TEST_F(TRsLinkTest, PollModeReturnsWhatIsThereWithoutAnErrorBit) {
  Open(true);
  uint8_t buf[5] = {};
  EXPECT_EQ(RsPort().ReadTimeOutMs(5), RS_POLL_FIRST_BYTE_MS)
      << "a poll waits for a first byte only";
  EXPECT_EQ(XmitData(5, buf, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, 0u);

  Sim.SendBytes({7, 8, 9});
  Settle();
  EXPECT_EQ(XmitData(5, buf, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_EQ(buf[0], 7);
  EXPECT_EQ(buf[2], 9);
  EXPECT_EQ(Cfg.RxCount, 3u);

  Sim.SendBytes({1, 2});
  Settle();
  EXPECT_EQ(XmitData(2, buf, 0), 1);
}

TEST_F(TRsLinkTest, ATransferWithoutAPortIsAnInternalError) {
  uint8_t byte = 0;
  EXPECT_EQ(XmitData(1, &byte, 1), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_INTERNAL);
  RsReset();
  EXPECT_EQ(XmitData(1, &byte, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_INTERNAL);
}

TEST_F(TRsLinkTest, AFailedPollThatLeavesOnlyInternalCountsAsSuccess) {
  // The read call fails without naming a line fault: no port is open, or the far side of the
  // line hung up. Only poll mode forgives it.
  struct {
    const char* What;
    bool Poll;
    bool HungUp;
    int Result;
    uint32_t Word;
  } cases[] = {
      {"poll, no port", true, false, 1, 0},
      {"poll, hung up", true, true, 1, 0},
      {"read, no port", false, false, 0, RS_INTERNAL},
      {"read, hung up", false, true, 0, RS_INTERNAL},
  };
  int port = 20;
  for (const auto& c : cases) {
    DoneRsChannel();
    Cfg.PollMode = c.Poll ? 1 : 0;
    int master = -1;
    int slave = -1;
    if (c.HungUp) {
      char name[256] = {};
      ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
      PointComPort(++port, name);
      Cfg.Port = port;
      Open(c.Poll);
      close(master);
    }
    uint8_t byte = 0x5A;
    EXPECT_EQ(XmitData(1, &byte, 0), c.Result) << c.What;
    EXPECT_EQ(Cfg.ErrWord, c.Word) << c.What;
    EXPECT_EQ(byte, 0x5A) << c.What << ": nothing was read";
    RsReset();
    EXPECT_EQ(XmitData(1, &byte, 1), 0) << c.What << ": writes are never forgiven";
    EXPECT_EQ(Cfg.ErrWord, RS_INTERNAL) << c.What;
    RsReset();
    DoneRsChannel();
    if (slave >= 0) close(slave);
  }
}

TEST_F(TRsLinkTest, NoCurrentRecordRefusesEveryTransfer) {
  Open();
  RsAssignCfg(nullptr);
  uint8_t byte = 0;
  EXPECT_EQ(XmitData(0, nullptr, 0), 0);
  EXPECT_EQ(XmitData(1, &byte, 1), 0);
  EXPECT_EQ(TxByte(1), 0);
  EXPECT_EQ(TxPacket_Safe(1, &byte), 0);
  // The state functions have nothing to work on, and do nothing.
  RsReset();
  RsSetState(RS_BADCRC, 0, 0);
  ResetRsInterrupts();
  RsAssignCfg(&Cfg);
}

// A stalled controller reads nothing: the pseudo-terminal fills and the write stops short.
// The write time is 1500 ms plus 1 ms a byte, so the clock runs very fast here.
using TRsStalledWriteTest = TRsLinkFixture<200>;

TEST_F(TRsStalledWriteTest, AWriteThatCannotFinishSetsWrTimeout) {
  Open();
  Sim.Line().Stall(true);
  std::vector<uint8_t> big(64 * 1024, 0x55);
  EXPECT_EQ(XmitData(static_cast<int>(big.size()), big.data(), 1), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_WRTIMEOUT);
  Sim.Line().Stall(false);
}

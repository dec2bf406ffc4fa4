// The block functions on a COM port, against the simulated controller.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/checksums.h"
#include "link/exchange/mx_link.h"
#include "link/rs_link_fixture.h"
#include "link/usb/usb_link.h"
#include "support/log_sink_recorder.h"
#include "common/log/log_sink.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Byte i is seed + 29 * i modulo 256, so Pattern(3, 3) gives 3, 32, 61. As 29 is odd, no value
// repeats within 256 bytes, and a lost or shifted byte shows in the comparison.
TBytes Pattern(size_t n, uint8_t seed) {
  TBytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 29);
  return b;
}

class MxLinkComTest : public TRsLinkFixture<8> {
 protected:
  void SetUp() override {
    TRsLinkFixture<8>::SetUp();
    InitMxUsb();
    Open();
  }

  TLogSinkRecorder Log;
};

}  // namespace

TEST_F(MxLinkComTest, BlocksTravelWithTheirCrc) {
  const TBytes out = Pattern(76, 3);
  // The length is given to the simulated controller before the transfer starts, because the bytes
  // on the line carry no length of their own.
  Sim.ExpectBlock(out.size());
  // MxXmitBlock uses one non-const buffer pointer for both directions, so the expected data is
  // kept apart from the buffer handed over.
  TBytes copy = out;
  ASSERT_EQ(MxXmitBlock(static_cast<int>(copy.size()), copy.data(), true, false, false), 1);
  Sim.ExpectBlock(1);
  ASSERT_EQ(MxSendByte(0x5A), 1);
  Settle();
  const auto got = Sim.Received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Data, out);
  EXPECT_TRUE(got[0].CrcOk);
  EXPECT_EQ(got[1].Data, TBytes{0x5A});
  EXPECT_TRUE(got[1].CrcOk);

  const TBytes reply = Pattern(40, 9);
  Sim.SendBlock(reply);
  TBytes in(reply.size());
  ASSERT_EQ(MxReadReply(static_cast<int>(in.size()), in.data()), 1);
  EXPECT_EQ(in, reply);

  Sim.SendBlock({4});
  uint8_t state = 0;
  ASSERT_EQ(MxReadHubState(&state), 1);
  EXPECT_EQ(state, 4);

  // Without the CRC flag a read takes the data alone.
  Sim.SendBytes({1, 2, 3});
  uint8_t raw[3] = {};
  // The third argument is false for a read, the fourth false for no CRC. The call must end after
  // exactly three bytes; waiting for a fourth would time out.
  ASSERT_EQ(MxXmitBlock(3, raw, false, false, false), 1);
  EXPECT_EQ(raw[2], 3);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(MxLinkComTest, WrongCrcSetsBadCrcAndIsLogged) {
  // The fourth byte stands where the CRC belongs. The test relies on the CRC of 01 AB 7F being
  // something other than 0x00.
  Sim.SendBytes({0x01, 0xAB, 0x7F, 0x00});
  uint8_t in[3] = {};
  EXPECT_EQ(MxReadReply(3, in), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  const uint8_t data[3] = {0x01, 0xAB, 0x7F};
  char line[128];
  // Each byte is printed with a blank behind it, hence the blank before the comma after 7F. The
  // line shows the received CRC first, then the calculated one.
  std::snprintf(line, sizeof line,
                "*Wrong CRC: buf=01 AB 7F , sz=3, crc8=0x00, GetCrc8()==0x%02X\n",
                GetCrc8(data, 3));
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{line});

  // Every later transfer fails at once until the recovery.
  Sim.SendBlock({6});
  uint8_t state = 0;
  EXPECT_EQ(MxReadHubState(&state), 0);
  EXPECT_EQ(MxXmitBlock(0, in, true, false, false), 0);
  EXPECT_EQ(MxReadStream(1, in, false), 0);
  // The unread block must have arrived before the recovery; coming later, it would be taken as the
  // answer to the next read.
  Settle();
  ASSERT_EQ(RecoverRsError(false), 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);

  Log.Clear();
  const uint8_t six = 6;
  // Flipping one bit of the right CRC gives a mismatch whatever the CRC's value is.
  Sim.SendBytes({6, static_cast<uint8_t>(GetCrc8(&six, 1) ^ 0x80)});
  EXPECT_EQ(MxReadHubState(&state), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  const std::vector<std::string> lines = Log.Texts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("*Wrong CRC: buf=06 , sz=1, crc8=0x", 0), 0u) << lines[0];
}

TEST_F(MxLinkComTest, AcknowledgementMustBeTheDollarSign) {
  Sim.SendAck();
  EXPECT_EQ(MxReadAck(), 1);
  Sim.SendBytes({'#'});
  // The acknowledgement is a single byte without a CRC, but a wrong one sets the same bit as a
  // damaged block.
  EXPECT_EQ(MxReadAck(), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  ASSERT_EQ(RecoverRsError(false), 1);
  EXPECT_EQ(MxReadAck(), 0);  // nothing comes
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
}

TEST_F(MxLinkComTest, TimeOutStopsEveryLaterTransfer) {
  uint8_t in[4] = {};
  EXPECT_EQ(MxReadReply(4, in), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  // A one-byte block is two bytes on the line, the data and its CRC. The expectation stays
  // incomplete because MxSendByte returns on the pending error before it writes.
  Sim.ExpectBytes(2);
  EXPECT_EQ(MxSendByte(1), 0);
  Settle();
  EXPECT_FALSE(Sim.Received()[0].Complete) << "nothing may reach the line";
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
}

TEST_F(MxLinkComTest, StreamReadsTakeBytesWithoutCrc) {
  Sim.SendBytes({1, 2, 3, 4, 5, 6, 7});
  uint8_t in[4] = {};
  ASSERT_EQ(MxReadStream(2, in, false), 1);
  EXPECT_EQ(in[1], 2);
  // A null buffer still takes the bytes off the line: 3, 4 and 5 go here, so the next read starts
  // at 6.
  ASSERT_EQ(MxReadStream(3, nullptr, false), 1);  // skipped
  ASSERT_EQ(MxReadStream(2, in, false), 1);
  EXPECT_EQ(in[0], 6);
  EXPECT_EQ(in[1], 7);
  // A read into no buffer with the CRC flag takes data and CRC and keeps nothing.
  Sim.SendBlock(Pattern(100, 1));
  ASSERT_EQ(MxXmitBlock(100, nullptr, false, true, false), 1);
  // If the read before had left its CRC byte on the line, that byte would be taken for the state
  // and this read would fail.
  Sim.SendBlock({8});
  uint8_t state = 0;
  ASSERT_EQ(MxReadHubState(&state), 1);
  EXPECT_EQ(state, 8);
}

TEST_F(MxLinkComTest, ProtocolErrorsSetTheirChannelBits) {
  // Kinds 1, 13 and 23 have a bit of their own; 2 and 258 both end in RS_INTERNAL.
  struct {
    unsigned Kind;
    uint32_t Bit;
  } cases[] = {{1, RS_BAD_FUNC}, {13, RS_WRONG_BYTE}, {23, RS_BADCRC}, {2, RS_INTERNAL},
               {258, RS_INTERNAL}};
  for (const auto& c : cases) {
    // The bits are compared for equality, so one left from the previous case would fail the next.
    RsReset();
    SetMxLinkError(c.Kind);
    EXPECT_EQ(Cfg.ErrWord, c.Bit) << c.Kind;
  }
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

TEST_F(MxLinkComTest, RecoveryAndPurgeDropStaleInputAndClearTheError) {
  for (int purge = 0; purge < 2; ++purge) {
    Sim.SendBytes({9, 9, 9});
    // Without the wait, some of the three bytes could arrive after the input was dropped and spoil
    // the fresh block.
    Settle();
    SetMxLinkError(23);
    ASSERT_EQ(purge ? PurgeMxLink() : RecoverRsError(false), 1);
    EXPECT_EQ(Cfg.ErrWord, 0u);
    // The stale bytes are gone: a fresh block reads clean.
    Sim.SendBlock({1, 2});
    uint8_t in[2] = {};
    ASSERT_EQ(MxReadReply(2, in), 1) << purge;
    EXPECT_EQ(in[0], 1);
    EXPECT_EQ(in[1], 2);
  }
}

TEST_F(MxLinkComTest, CorruptedBytesNeverPassAsAGoodBlock) {
  // With its CRC a block has 6 to 45 bytes, less than the spacing of 100, so one block cannot take
  // two hits and refusals equal corrupted bytes. The 400 blocks make 10200 bytes: about 102
  // refusals and 298 good blocks, above the lower bound of 250 checked at the end.
  Sim.Line().CorruptEvery(100);
  int good = 0;
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    const TBytes block = Pattern(static_cast<size_t>(5 + i % 40), static_cast<uint8_t>(i));
    Sim.SendBlock(block);
    TBytes in(block.size());
    if (MxReadReply(static_cast<int>(in.size()), in.data())) {
      ASSERT_EQ(in, block) << "block " << i << " passed corrupted";
      ++good;
    } else {
      EXPECT_EQ(Cfg.ErrWord, RS_BADCRC) << i;
      ++refused;
      Settle();
      // A refused block leaves its error pending, and without the recovery all following blocks
      // would be refused as well, breaking the count.
      ASSERT_EQ(RecoverRsError(false), 1);
    }
  }
  EXPECT_GT(Sim.Line().BytesCorrupted(), 0u);
  EXPECT_EQ(static_cast<uint64_t>(refused), Sim.Line().BytesCorrupted());
  EXPECT_EQ(good + refused, 400);
  EXPECT_GT(good, 250);
}

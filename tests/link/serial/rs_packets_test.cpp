// The echo and checksum packet functions of the serial channel against the simulated
// controller, which plays the other side of each exchange.

#include <functional>
#include <vector>

#include "link/rs_link_fixture.h"

namespace {

using TBytes = std::vector<uint8_t>;

}  // namespace

// Plays each exchange as a script: the steps queued on Sim are the controller's side, and the call
// under test is the program's side. Steps have to be queued before the call that meets them, since
// the packet functions block until they finish or time out.
class TRsPacketTest : public TRsLinkTest {
 protected:
  void SetUp() override {
    TRsLinkTest::SetUp();
    // Bounds the controller's wait for bytes that never come; several tests expect just that and
    // look for an empty step.
    Sim.SetReadTimeout(300);
    Open();
  }
  // What the controller received, step by step.
  std::vector<TBytes> Got() {
    // The controller runs on its own, so its list is complete only once the script has settled.
    // Echo and ExpectBytes steps each add an entry, an empty one if nothing came, while SendBytes
    // steps add none.
    Settle();
    std::vector<TBytes> got;
    for (const auto& r : Sim.Received()) got.push_back(r.Data);
    return got;
  }
};

TEST_F(TRsPacketTest, TxByteChecksTheEcho) {
  Sim.Echo(1);
  EXPECT_EQ(TxByte(0x5A), 0x5A);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  Settle();

  // Corruption inverts the byte: 0x5A comes back as 0xA5. The wrong echo is returned as it came,
  // so a caller has to look at ErrWord to tell failure from success.
  Sim.Line().CorruptNext();
  Sim.Echo(1);
  EXPECT_EQ(TxByte(0x5A), 0xA5) << "the echo that came";
  EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE);
  Settle();

  // The earlier error has to be cleared first, because a pending one keeps TxByte off the line.
  RsReset();
  EXPECT_EQ(TxByte(0x5A), 0) << "no echo at all";
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
}

TEST_F(TRsPacketTest, RxByteEchoesTheByte) {
  Sim.SendBytes({0x33});
  Sim.ExpectBytes(1);
  EXPECT_EQ(RxByte(), 0x33);
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x33}}));

  // A time-out also returns 0, which a received zero byte would do as well; only ErrWord tells
  // them apart.
  EXPECT_EQ(RxByte(), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
}

TEST_F(TRsPacketTest, TxPacketSendsTheFirstByteWithEchoThenTheRestAndTheirSum) {
  Sim.Echo(1);
  Sim.ExpectBytes(1);
  const uint8_t one[] = {0x80};
  EXPECT_EQ(TxPacket(1, one), 1);
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x80}, {0x00}})) << "a one-byte packet has sum 0";

  Sim.ClearReceived();
  Sim.Echo(1);
  Sim.ExpectBytes(4);
  const uint8_t four[] = {0x01, 0xF0, 0x20, 0x03};
  EXPECT_EQ(TxPacket(4, four), 1);
  // The first byte is left out of the sum: 0xF0 + 0x20 + 0x03 = 0x113, of which the low byte 0x13
  // is sent.
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x01}, {0xF0, 0x20, 0x03, 0x13}}));

  // An empty packet is a failure here, whereas TxPacket_X reports success for one.
  EXPECT_EQ(TxPacket(0, four), 0);
}

TEST_F(TRsPacketTest, TxPacketStopsAtAWrongEcho) {
  Sim.Line().CorruptNext();
  Sim.Echo(1);
  Sim.ExpectBytes(1);
  const uint8_t buf[] = {0x01, 0x02};
  EXPECT_EQ(TxPacket(2, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE);
  const auto got = Got();
  EXPECT_TRUE(got[1].empty()) << "nothing follows the wrong echo";
}

TEST_F(TRsPacketTest, TxPacketXSumsAllBytes) {
  Sim.Echo(1);
  Sim.ExpectBytes(3);
  const uint8_t buf[] = {0x10, 0x20, 0x30};
  EXPECT_EQ(TxPacket_X(3, buf), 1);
  // Here the first byte counts too: 0x10 + 0x20 + 0x30 = 0x60.
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x10}, {0x20, 0x30, 0x60}}));

  Sim.ClearReceived();
  Sim.ExpectBytes(1);
  EXPECT_EQ(TxPacket_X(0, nullptr), 1);
  EXPECT_TRUE(Got()[0].empty()) << "an empty packet sends nothing";
}

TEST_F(TRsPacketTest, RxPacketChecksTheSumOfTheRest) {
  uint8_t buf[4] = {};
  Sim.SendBytes({0x07});
  Sim.ExpectBytes(1);
  // As in TxPacket, the echoed first byte stays out of the sum: 0x01 + 0x02 + 0xFF = 0x102, so
  // 0x02 is right and the 0x03 sent further down is wrong.
  Sim.SendBytes({0x01, 0x02, 0xFF, 0x02});
  EXPECT_EQ(RxPacket(4, buf), 1);
  EXPECT_EQ(TBytes(buf, buf + 4), (TBytes{0x07, 0x01, 0x02, 0xFF}));
  EXPECT_EQ(Got()[0], TBytes{0x07});

  Sim.SendBytes({0x07});
  Sim.ExpectBytes(1);
  Sim.SendBytes({0x01, 0x02, 0xFF, 0x03});
  EXPECT_EQ(RxPacket(4, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  Settle();
}

TEST_F(TRsPacketTest, RxPacketXKeepsTheNumberOfTheFailingByte) {
  uint8_t buf[3] = {};
  // All three bytes are summed, 0x05 + 0x06 + 0x07 = 0x12, and none of them is echoed.
  Sim.SendBytes({0x05, 0x06, 0x07, 0x12});
  EXPECT_EQ(RxPacket_X(3, buf), 1);
  EXPECT_EQ(TBytes(buf, buf + 3), (TBytes{0x05, 0x06, 0x07}));

  Sim.SendBytes({0x05, 0x06, 0x07, 0x13});
  EXPECT_EQ(RxPacket_X(3, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  EXPECT_EQ(Cfg.ByteNo, 3) << "the sum byte";

  RsReset();
  Sim.SendBytes({0x05, 0x06});
  EXPECT_EQ(RxPacket_X(3, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  // Counting starts at 0, so 2 is the third byte, the first one that did not come.
  EXPECT_EQ(Cfg.ByteNo, 2);
}

TEST_F(TRsPacketTest, RxPacketFastNeedsTheSyncByteAndTheSum) {
  uint8_t buf[2] = {};
  // The sum covers the data only, 0x40 + 0x41 = 0x81, and leaves out the leading sync byte 0xFE.
  Sim.SendBytes({0xFE, 0x40, 0x41, 0x81});
  EXPECT_EQ(RxPacket_Fast(2, buf), 1);
  EXPECT_EQ(TBytes(buf, buf + 2), (TBytes{0x40, 0x41}));

  // Both fields get values that a failure has to clear, so the checks below cannot pass by chance.
  Cfg.FnCode = FN_READMEM;
  Cfg.ByteNo = 9;
  Sim.SendBytes({0xFD});
  EXPECT_EQ(RxPacket_Fast(2, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_SYNC);
  EXPECT_EQ(Cfg.FnCode, FN_NULL);
  EXPECT_EQ(Cfg.ByteNo, 0);

  RsReset();
  // The sync byte is taken from the record. With 0xAA accepted, the wrong sum 0x80 is what fails
  // the packet.
  Cfg.SyncByte = 0xAA;
  Cfg.FnCode = FN_READMEM;
  Sim.SendBytes({0xAA, 0x40, 0x41, 0x80});
  EXPECT_EQ(RxPacket_Fast(2, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_BADCRC);
  EXPECT_EQ(Cfg.FnCode, FN_NULL);
}

TEST_F(TRsPacketTest, SafeLoopsEchoEveryByteAndStopAtAWrongOne) {
  const uint8_t out[] = {0x31, 0x32, 0x33, 0x34};
  Sim.Echo(4);
  EXPECT_EQ(TxPacket_Safe(4, out), 1);
  EXPECT_EQ(Got()[0], TBytes(out, out + 4));

  // The third echo comes back wrong.
  Sim.Line().CorruptEvery(static_cast<int>(Sim.Line().BytesSent()) + 3);
  // The period counts every byte the line has sent so far, so adding 3 makes it fall due on the
  // third echo from here, which is index 2 of the packet.
  Sim.Echo(4);
  EXPECT_EQ(TxPacket_Safe(4, out), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_WRONG_BYTE);
  EXPECT_EQ(Cfg.ByteNo, 2);
  Settle();
  // Left on, the period would come round again and spoil a later byte.
  Sim.Line().CorruptEvery(0);

  RsReset();
  uint8_t in[3] = {};
  for (uint8_t b : {0x41, 0x42, 0x43}) {
    Sim.SendBytes({b});
    Sim.ExpectBytes(1);
  }
  // Drops the entries of the two Echo steps, so the three counted below are this packet's echoes
  // alone.
  Sim.ClearReceived();
  EXPECT_EQ(RxPacket_Safe(3, in), 1);
  EXPECT_EQ(TBytes(in, in + 3), (TBytes{0x41, 0x42, 0x43}));
  EXPECT_EQ(Got().size(), 3u);
}

TEST_F(TRsPacketTest, DuplexLoopsInterleaveTheTwoBuffers) {
  const uint8_t send[] = {0x01, 0x02};
  uint8_t recv[2] = {};
  // The transmitting side speaks first: each byte goes out before the answering one is read, so
  // the script waits and then sends.
  Sim.ExpectBytes(1);
  Sim.SendBytes({0xA1});
  Sim.ExpectBytes(1);
  Sim.SendBytes({0xA2});
  EXPECT_EQ(TxPacket_Duplex(2, send, recv), 1);
  EXPECT_EQ(TBytes(recv, recv + 2), (TBytes{0xA1, 0xA2}));
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x01}, {0x02}}));

  Sim.ClearReceived();
  // The receiving side listens first, so the script is the other way round. With the steps
  // swapped, both sides would wait for each other until the time-out.
  Sim.SendBytes({0xB1});
  Sim.ExpectBytes(1);
  Sim.SendBytes({0xB2});
  Sim.ExpectBytes(1);
  EXPECT_EQ(RxPacket_Duplex(2, send, recv), 1);
  EXPECT_EQ(TBytes(recv, recv + 2), (TBytes{0xB1, 0xB2}));
  EXPECT_EQ(Got(), (std::vector<TBytes>{{0x01}, {0x02}}));

  // The controller falls silent after the first byte.
  Sim.SendBytes({0xC1});
  Sim.ExpectBytes(1);
  EXPECT_EQ(RxPacket_Duplex(2, send, recv), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  // The first pair went through; the read that failed belongs to index 1.
  EXPECT_EQ(Cfg.ByteNo, 1);
  Settle();
}

TEST_F(TRsPacketTest, APendingErrorKeepsEveryPacketFunctionOffTheLine) {
  uint8_t buf[4] = {1, 2, 3, 4};
  const std::vector<std::function<int()>> calls = {
      [&] { return TxByte(1); },
      [&] { return RxByte(); },
      [&] { return TxPacket(4, buf); },
      [&] { return RxPacket(4, buf); },
      [&] { return TxPacket_X(4, buf); },
      [&] { return RxPacket_X(4, buf); },
      [&] { return RxPacket_Fast(4, buf); },
      [&] { return TxPacket_Safe(4, buf); },
      [&] { return RxPacket_Safe(4, buf); },
      [&] { return TxPacket_Duplex(4, buf, buf); },
      [&] { return RxPacket_Duplex(4, buf, buf); },
  };
  // Bytes are left waiting so that a function reading in spite of the error would find some. They
  // are sync bytes, which would let RxPacket_Fast start as well.
  Sim.SendBytes({0xFE, 0xFE, 0xFE, 0xFE});
  Settle();
  // The controller waits for the marker below however long a loaded machine takes to send it.
  Sim.SetReadTimeout(600000);
  Sim.ExpectBytes(1);
  Cfg.ErrWord = RS_OVERRUN;
  // Each function must give 0 and leave the first error in place, so a caller may run several in a
  // row and look at ErrWord once at the end.
  for (const auto& call : calls) EXPECT_EQ(call(), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_OVERRUN);
  EXPECT_EQ(Cfg.RxCount, 0u) << "nothing was read";
  // Once the error is cleared a marker byte goes out: the first byte the controller gets must
  // be it, so nothing went before. Its coming ends the controller's wait.
  RsReset();
  uint8_t marker = 0x6D;
  EXPECT_EQ(XmitData(1, &marker, 1), 1);
  const std::vector<TBytes> got = Got();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], TBytes{0x6D}) << "nothing was sent while the error stood";
}

// Opens the channel in poll mode, where a byte that does not come is no error and sets no bit in
// ErrWord.
class TRsPollPacketTest : public TRsLinkTest {
 protected:
  void SetUp() override {
    TRsLinkTest::SetUp();
    Open(true);
  }
};

TEST_F(TRsPollPacketTest, ByteReadsFailButLoopsGoOnWithoutABit) {
  EXPECT_EQ(RxByte(), 0);
  uint8_t buf[3] = {};
  EXPECT_EQ(RxPacket(3, buf), 0);
  EXPECT_EQ(Cfg.ErrWord, 0u);

  const uint8_t send[] = {0x01, 0x02, 0x03};
  Sim.ExpectBytes(3);
  // The controller sends nothing, yet the loop sends all three bytes and returns 1. In poll mode
  // that result therefore does not prove that the receive buffer was filled.
  EXPECT_EQ(RxPacket_Duplex(3, send, buf), 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  Settle();
  EXPECT_EQ(Sim.Received()[0].Data, TBytes(send, send + 3));

  Sim.ExpectBytes(1);
  // The same holds for the safe loop: it returns 1 with nothing received, and a missing byte is
  // not echoed.
  EXPECT_EQ(RxPacket_Safe(3, buf), 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  Settle();
  EXPECT_TRUE(Sim.Received()[1].Data.empty()) << "no echo for bytes that never came";
}

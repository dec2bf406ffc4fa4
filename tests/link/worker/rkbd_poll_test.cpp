// Listening for the magnet-test stream on a scripted USB machine: 3 reports in 4 short reads
// make the stream, 2 do not; the exit byte goes out once, only while the stream is there, and
// the report time-out is 20 ms for the reads and 800 ms again after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/math/checksums.h"
#include "link/exchange/mx_protocol.h"
#include "link/usb/usb_link.h"
#include "link/worker/rkbd_thread.h"
#include "link/worker/work_thread.h"
#include "support/fake_hid.h"
#include "support/options_guard.h"
#include "support/test_clocks.h"

namespace {

class RKbdPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    gWorkThread.Command.MCmd = MCMD_RKBD;
    InitMxUsb();
    gMxUsb.IsUsbOn = true;
    TMxInfo port(Id);
    ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  }
  void TearDown() override {
    InitMxUsb();
    gWorkThread.Reset();
  }
  // count stream reports arrive, then the line is silent. The link's restart after the reads
  // flushes what is left, as it drops the rest of a stream.
  void QueueStream(int count) {
    for (int i = 0; i < count; ++i) Dev.QueuePayload({0xA5, 0xA5, 0xA5});
  }
  // The one-byte blocks written (payload byte 0 and its CRC).
  std::vector<uint8_t> BytesWritten() const {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < Dev.Written.size(); ++i) {
      const auto p = Dev.WrittenPayload(i);
      EXPECT_EQ(p[1], GetCrc8(p.data(), 1));
      out.push_back(p[0]);
    }
    return out;
  }

  TManualClock Clock;
  TOptionsGuard Options;
  TFakeHidTransport Hid;
  const uint32_t Id = ValidMachineId(0x012345);
  TFakeHidDeviceState& Dev = Hid.AddMachine("/dev/hidraw3", SerialOf(Id));
};

}  // namespace

TEST_F(RKbdPollTest, ThreeReportsInFourReadsAreTheStreamAndTwoAreNot) {
  struct TCase {
    int Reports;
    int Present;
    size_t Reads;
  };
  for (const TCase c : {TCase{0, 0, 4}, TCase{2, 0, 4}, TCase{3, 1, 3}, TCase{6, 1, 3}}) {
    Dev.Reads.clear();
    Dev.ReadTimeouts.clear();
    QueueStream(c.Reports);
    EXPECT_EQ(RKbdPollKey(), c.Present) << c.Reports;
    EXPECT_EQ(Dev.ReadTimeouts.size(), c.Reads) << c.Reports;
    EXPECT_TRUE(std::all_of(Dev.ReadTimeouts.begin(), Dev.ReadTimeouts.end(),
                            [](uint32_t t) { return t == 20; }))
        << c.Reports;
    EXPECT_EQ(gMxUsb.TimeoutMs, USB_DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(gMxUsb.LastError, 0u) << "silence is no fault of the link";
    EXPECT_TRUE(Dev.Written.empty());
  }
}

TEST_F(RKbdPollTest, AnExitRequestSendsOneExitByteWhileTheStreamIsThere) {
  gWorkThread.RKbd.RKbdExitReq = true;
  QueueStream(2);
  EXPECT_EQ(RKbdPollKey(), 0);
  EXPECT_TRUE(Dev.Written.empty());
  EXPECT_TRUE(gWorkThread.RKbd.RKbdExitReq) << "kept for the next time the stream is there";

  QueueStream(3);
  EXPECT_EQ(RKbdPollKey(), 1);
  EXPECT_EQ(BytesWritten(), std::vector<uint8_t>{0x5C});
  EXPECT_FALSE(gWorkThread.RKbd.RKbdExitReq);

  QueueStream(3);
  EXPECT_EQ(RKbdPollKey(), 1);
  EXPECT_EQ(BytesWritten(), std::vector<uint8_t>{0x5C}) << "one click, one exit byte";
}

TEST_F(RKbdPollTest, AStopRequestEndsTheReadsAtOnce) {
  gWorkThread.RKbd.RKbdStopFlag = true;
  QueueStream(4);
  EXPECT_EQ(RKbdPollKey(), 0);
  EXPECT_TRUE(Dev.ReadTimeouts.empty());
}

TEST_F(RKbdPollTest, ABrokenDeviceIsNoStreamAndItsFailureStaysForTheRestart) {
  Dev.QueueError(LINK_ERR_GEN_FAILURE);
  Dev.FlushFails = true;
  Dev.OpenError = LINK_ERR_NO_DEVICE;
  EXPECT_EQ(RKbdPollKey(), 0);
  EXPECT_EQ(Dev.ReadTimeouts.size(), 1u) << "a failed link reads no more";
  EXPECT_NE(gMxUsb.LastError, 0u);
}

TEST_F(RKbdPollTest, ADisplayWithAWrongCrcLeavesTheTextAsItWas) {
  gWorkThread.RKbd.RKbdText.fill('=');
  const auto before = gWorkThread.RKbd.RKbdText;
  std::vector<uint8_t> display(32, 'Q');
  Dev.QueueBlock({HS_READY});
  display.push_back(static_cast<uint8_t>(GetCrc8(display.data(), 32) ^ 0x5A));
  Dev.QueuePayload(display);
  EXPECT_EQ(MxCmd(CMD_PC_EXT), 0) << "the exchange failed, and its retries found nothing";
  EXPECT_EQ(gWorkThread.RKbd.RKbdText, before);
  EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
}

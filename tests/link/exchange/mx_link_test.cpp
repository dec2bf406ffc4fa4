// The block functions on a USB machine (a fake HID device).

#include "link/exchange/mx_link.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/checksums.h"
#include "common/options/options_record.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "support/temp_home.h"
#include "support/fake_hid.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/test_clocks.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Byte i is seed + 13 * i modulo 256, so BytePattern(3, 7) gives 7, 20, 33. Neighbouring reports
// of a long block differ, which exposes a report sent twice or out of order.
TBytes BytePattern(size_t n, uint8_t seed) {
  TBytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 13);
  return b;
}

// Runs the link on a fake HID device. Dev.Reads holds the reports still waiting to be read and
// Dev.Written those the link has sent, so a test can check both the data and the number of
// transfers.
class MxLinkUsbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitMxUsb();
    // The selector is set after InitMxUsb, which resets the shared gMxUsb record. Without it the
    // block functions would not take the USB path.
    gMxUsb.IsUsbOn = true;
    TMxInfo port(Id);
    ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  }
  // gMxUsb is global, so the open device and any pending error must not outlive the fake transport
  // they belong to.
  void TearDown() override { InitMxUsb(); }

  // Nothing was read or written since the counts were taken.
  void ExpectNoIo(size_t reads, size_t written) {
    // Reads shrinks with each report taken, so an unchanged size means that nothing was read.
    EXPECT_EQ(Dev.Reads.size(), reads);
    EXPECT_EQ(Dev.Written.size(), written);
  }

  // Time moves only by this clock, which lets the recovery tests check a wait of exactly 300 ms.
  TManualClock Clock{0};
  TFakeHidTransport Hid;
  const uint32_t Id = ValidMachineId(0x054321);
  // Members are initialised in the order they are declared. Dev is built from Hid and Id and has
  // to stay behind them.
  TFakeHidDeviceState& Dev = Hid.AddMachine("/dev/hidraw0", SerialOf(Id));
};

}  // namespace

TEST_F(MxLinkUsbTest, BlockWritesCutIntoWholeReportsWithTheCrcLast) {
  // The lengths lie around the 64-byte payload, counting the CRC: 63 + 1 fills one report, 64 + 1
  // needs two, 127 + 1 fills two and 128 + 1 needs three.
  for (size_t n : {size_t{1}, size_t{63}, size_t{64}, size_t{127}, size_t{128}, size_t{300}}) {
    Dev.Written.clear();
    TBytes data = BytePattern(n, static_cast<uint8_t>(n));
    ASSERT_EQ(MxXmitBlock(static_cast<int>(n), data.data(), true, false, false), 1) << n;
    TBytes wire = data;
    wire.push_back(GetCrc8(data.data(), n));
    // Rounds the block with its CRC up to whole reports: n = 127 gives 191 / 64 = 2, n = 128 gives
    // 192 / 64 = 3.
    const size_t reports = (n + 1 + 63) / 64;
    ASSERT_EQ(Dev.Written.size(), reports) << n;
    for (size_t r = 0; r < reports; ++r) {
      // The id byte stands in front of the 64 payload bytes and is not counted among them.
      EXPECT_EQ(Dev.Written[r][0], 0) << n;  // the report id
      const TBytes payload = Dev.WrittenPayload(r);
      for (size_t i = 0; i < 64; ++i) {
        const size_t at = r * 64 + i;
        // Behind the block the payload is zero, never bytes of an earlier report.
        EXPECT_EQ(payload[i], at < wire.size() ? wire[at] : 0) << n << " at " << at;
      }
    }
  }
  // 63 bytes and the CRC fill one report; with 64 the CRC goes alone into a second.
  Dev.Written.clear();
  TBytes b64 = BytePattern(64, 1);
  ASSERT_EQ(MxXmitBlock(64, b64.data(), true, false, false), 1);
  ASSERT_EQ(Dev.Written.size(), 2u);
  EXPECT_EQ(Dev.WrittenPayload(1)[0], GetCrc8(b64.data(), 64));
}

TEST_F(MxLinkUsbTest, SendByteIsAOneByteBlock) {
  ASSERT_EQ(MxSendByte(0x5A), 1);
  ASSERT_EQ(Dev.Written.size(), 1u);
  const TBytes payload = Dev.WrittenPayload(0);
  const uint8_t b = 0x5A;
  EXPECT_EQ(payload[0], 0x5A);
  EXPECT_EQ(payload[1], GetCrc8(&b, 1));
}

TEST_F(MxLinkUsbTest, BlockReadsCheckTheCrc) {
  for (size_t n : {size_t{1}, size_t{63}, size_t{64}, size_t{200}}) {
    const TBytes sent = BytePattern(n, 7);
    Dev.QueueBlock(sent);
    TBytes got(n);
    ASSERT_EQ(MxReadReply(static_cast<int>(n), got.data()), 1) << n;
    EXPECT_EQ(got, sent);
    // An empty queue proves that the CRC's report was taken too: 64 bytes use two reports, and 200
    // bytes with the CRC use four. A report left over would be read as the start of the next
    // block.
    EXPECT_TRUE(Dev.Reads.empty()) << n;
  }
  // Without the CRC flag a block of 64 takes one report.
  Dev.QueueBlock(BytePattern(64, 3), false);
  TBytes got(64);
  // Had a CRC been expected, byte 65 would call for a second report, and with none queued the read
  // would time out.
  ASSERT_EQ(MxXmitBlock(64, got.data(), false, false, false), 1);
  EXPECT_EQ(got, BytePattern(64, 3));
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

TEST_F(MxLinkUsbTest, CrcMismatchIsAReadErrorAndStopsEveryLaterTransfer) {
  struct {
    const char* Name;
    size_t N;
    // An index equal to N hits the CRC itself. Index 70 is byte 6 of the second report, and with N
    // = 64 the CRC at index 64 is the only block byte in its report.
    size_t Corrupt;  // index into data + CRC
  } cases[] = {{"data byte", 10, 3}, {"crc byte", 10, 10}, {"second report", 100, 70},
               {"lone crc", 64, 64}};
  for (const auto& c : cases) {
    // Clears the error of the previous case; while it is pending, the read would fail without
    // looking at the new block.
    ASSERT_EQ(RecoverRsError(false), 1);
    TBytes wire = BytePattern(c.N, 9);
    wire.push_back(GetCrc8(wire.data(), c.N));
    wire[c.Corrupt] ^= 0x01;
    // The wire bytes already end in the damaged CRC, so the fake device must not append another.
    Dev.QueueBlock(wire, false);
    TBytes got(c.N);
    EXPECT_EQ(MxReadReply(static_cast<int>(c.N), got.data()), 0) << c.Name;
    EXPECT_EQ(gMxUsb.LastError, LINK_ERR_CRC) << c.Name;
    EXPECT_EQ(gMxUsb.ErrorDir, 0) << c.Name;
  }
  // Pending: every transfer fails at once, without I/O, zero-length ones included.
  Dev.QueueBlock({1, 2});
  Dev.Written.clear();
  uint8_t b[2] = {1, 2};
  EXPECT_EQ(MxXmitBlock(2, b, true, false, false), 0);
  EXPECT_EQ(MxXmitBlock(2, b, false, true, false), 0);
  EXPECT_EQ(MxXmitBlock(0, b, true, false, false), 0);
  EXPECT_EQ(MxSendByte(1), 0);
  EXPECT_EQ(MxReadHubState(b), 0);
  EXPECT_EQ(MxReadStream(1, b, false), 0);
  EXPECT_EQ(MxReadStream(0, b, false), 0);
  // The one report is the block queued above, which none of the reads has taken.
  ExpectNoIo(1, 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_CRC);
}

TEST_F(MxLinkUsbTest, ZeroLengthTransferNeedsNoIo) {
  EXPECT_EQ(MxXmitBlock(0, nullptr, false, true, false), 1);
  uint8_t b = 0;
  EXPECT_EQ(MxXmitBlock(0, &b, true, false, false), 1);
  // A negative length counts as empty: success, and no report.
  EXPECT_EQ(MxXmitBlock(-5, &b, true, false, false), 1);
  EXPECT_EQ(MxReadStream(0, &b, false), 1);
  ExpectNoIo(0, 0);
  // A write needs a buffer even for nothing.
  EXPECT_EQ(MxXmitBlock(0, nullptr, true, false, false), 0);
  // The refusal of a null write buffer shows in the return value alone. It leaves no pending
  // error, so the link stays usable without a recovery.
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

TEST_F(MxLinkUsbTest, TimeOutsAndMissingDevice) {
  uint8_t b[4] = {};
  EXPECT_EQ(MxReadReply(4, b), 0);  // nothing comes
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_TIMEOUT);
  // ErrorDir tells which way the failed transfer went: 0 for a read, 1 for a write. It is -1 after
  // a recovery and for protocol errors.
  EXPECT_EQ(gMxUsb.ErrorDir, 0);

  ASSERT_EQ(RecoverRsError(false), 1);
  Dev.WriteErrors.push_back(LINK_ERR_TIMEOUT);
  EXPECT_EQ(MxXmitBlock(4, b, true, false, false), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_TIMEOUT);
  EXPECT_EQ(gMxUsb.ErrorDir, 1);

  // A block whose second report never comes.
  ASSERT_EQ(RecoverRsError(false), 1);
  TBytes wire = BytePattern(100, 1);
  Dev.QueuePayload(wire);
  TBytes got(100);
  // 100 bytes and the CRC need two reports. The first arrives, so it is the wait for the second
  // that times out.
  EXPECT_EQ(MxReadReply(100, got.data()), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_TIMEOUT);

  // The link's time-out goes with every read.
  ASSERT_EQ(RecoverRsError(false), 1);
  Dev.ReadTimeouts.clear();
  gMxUsb.TimeoutMs = 20;
  Dev.QueueBlock({9});
  EXPECT_EQ(MxReadHubState(b), 1);
  EXPECT_EQ(b[0], 9);
  // The state and its CRC fit one report, so one read happens and one time-out is recorded.
  EXPECT_EQ(Dev.ReadTimeouts, std::vector<uint32_t>{20});

  for (bool write : {true, false}) {
    CloseMxUsb();
    // The error is cleared by hand, since a pending one would end the call before it looked for
    // the device, and RecoverRsError would open the device again.
    gMxUsb.LastError = 0;
    EXPECT_EQ(MxXmitBlock(4, b, write, true, false), 0);
    EXPECT_EQ(gMxUsb.LastError, LINK_ERR_NO_DEVICE);
    EXPECT_EQ(gMxUsb.ErrorDir, write ? 1 : 0);
  }
  gMxUsb.LastError = 0;
  EXPECT_EQ(MxReadStream(1, b, false), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_NO_DEVICE);
  EXPECT_EQ(gMxUsb.ErrorDir, 0);
}

TEST_F(MxLinkUsbTest, FailedReadIsALinkErrorAndNeverHandsOverOldBytes) {
  // A good block first, so that the link's buffer and the caller's hold a block that checks.
  const TBytes first = {0x11, 0x22, 0x33};
  Dev.QueueBlock(first);
  TBytes got(3);
  ASSERT_EQ(MxReadReply(3, got.data()), 1);

  struct {
    const char* Name;
    unsigned Code;
  } failures[] = {{"aborted", 995}, {"device gone", LINK_ERR_NO_DEVICE},
                  {"malformed report", LINK_ERR_INVALID_DATA}, {"general", LINK_ERR_GEN_FAILURE}};
  for (const auto& f : failures) {
    Dev.QueueError(f.Code);
    EXPECT_EQ(MxReadReply(3, got.data()), 0) << f.Name;
    EXPECT_EQ(gMxUsb.LastError, f.Code) << f.Name;
    EXPECT_EQ(gMxUsb.ErrorDir, 0) << f.Name;
    // The old three bytes and their CRC still match. If a failed read went on to the CRC check
    // with the previous report, it would return 1 and pass old data off as new.
    EXPECT_EQ(got, first) << f.Name;
    ASSERT_EQ(RecoverRsError(false), 1);
  }
  // The failure in the second report of a block.
  TBytes wire = BytePattern(100, 4);
  wire.push_back(GetCrc8(wire.data(), 100));
  // Only the first 64 of the 101 bytes are queued as data; the error takes the place of the second
  // report.
  Dev.QueuePayload(TBytes(wire.begin(), wire.begin() + 64));
  Dev.QueueError(995);
  TBytes big(100);
  EXPECT_EQ(MxReadReply(100, big.data()), 0);
  EXPECT_EQ(gMxUsb.LastError, 995u);

  // A failed write is a write error.
  ASSERT_EQ(RecoverRsError(false), 1);
  Dev.WriteErrors.push_back(LINK_ERR_GEN_FAILURE);
  EXPECT_EQ(MxSendByte(1), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_GEN_FAILURE);
  EXPECT_EQ(gMxUsb.ErrorDir, 1);
}

TEST_F(MxLinkUsbTest, ReadIntoNoBufferTakesOneReport) {
  Dev.QueueBlock(BytePattern(100, 2));  // two reports
  EXPECT_EQ(MxXmitBlock(100, nullptr, false, true, false), 1);
  // With the CRC, 100 bytes fill two reports, but a read without a buffer stops after the first
  // and leaves the other queued. On a COM port the same call takes the whole block.
  EXPECT_EQ(Dev.Reads.size(), 1u);
}

TEST_F(MxLinkUsbTest, StreamReadsTakeItemsFromOneReport) {
  TBytes first(64);
  // Each byte holds its own position in the report, so an item's value tells where it was taken
  // from.
  for (int i = 0; i < 64; ++i) first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  Dev.QueuePayload(first);
  Dev.QueuePayload({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8});
  Dev.QueuePayload({0xB0, 0xB1});

  uint8_t item[64];
  // Fifteen items of 4 bytes use positions 0 to 59 and leave 4 bytes in the held report.
  for (int i = 0; i < 15; ++i) {
    ASSERT_EQ(MxReadStream(4, item, false), 1);
    EXPECT_EQ(item[0], 4 * i);
    EXPECT_EQ(item[3], 4 * i + 3);
  }
  // Three reports were queued and one was taken; all fifteen items came out of that one.
  EXPECT_EQ(Dev.Reads.size(), 2u);
  ASSERT_EQ(MxReadStream(2, nullptr, false), 1);  // skipped: 60, 61
  ASSERT_EQ(MxReadStream(2, item, false), 1);     // 62, 63: still fits
  EXPECT_EQ(item[0], 62);
  EXPECT_EQ(item[1], 63);
  EXPECT_EQ(Dev.Reads.size(), 2u);

  // What does not fit in the rest of a report starts a new one; the rest is dropped.
  ASSERT_EQ(MxReadStream(1, item, false), 1);
  EXPECT_EQ(item[0], 0xA0);
  // One byte of the second report is used, so 60 more still fit and bring the position to 61. The
  // 4 bytes asked for next do not fit in the remaining 3, which are dropped for the third report.
  ASSERT_EQ(MxReadStream(60, item, false), 1);
  ASSERT_EQ(MxReadStream(4, item, false), 1);
  EXPECT_EQ(item[0], 0xB0);
  EXPECT_EQ(item[1], 0xB1);
  EXPECT_TRUE(Dev.Reads.empty());
}

TEST_F(MxLinkUsbTest, StreamReadRefusesMoreThanAReportAndStopsOnAPendingError) {
  Dev.QueuePayload({1, 2, 3, 4});
  uint8_t item[80];
  ASSERT_EQ(MxReadStream(1, item, false), 1);
  // An item must come from a single report, so 65 bytes can never be served. The refusal is a link
  // error like any other and stays pending.
  EXPECT_EQ(MxReadStream(65, item, false), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_INVALID_PARAMETER);
  // Bytes remain in the held report, but the link is in error.
  item[0] = 0;
  EXPECT_EQ(MxReadStream(1, item, false), 0);
  EXPECT_EQ(item[0], 0);

  // A recovery drops the held report: the next item comes from a new one.
  ASSERT_EQ(RecoverRsError(false), 1);
  Dev.QueuePayload({9});
  ASSERT_EQ(MxReadStream(1, item, false), 1);
  EXPECT_EQ(item[0], 9);

  // A failed report read leaves nothing to take.
  Dev.QueueError(995);
  EXPECT_EQ(MxReadStream(64, item, false), 0);
  EXPECT_EQ(gMxUsb.LastError, 995u);
  EXPECT_EQ(gMxUsb.ErrorDir, 0);
  // The position is set back to the mark for no report, so a later read has to fetch a new one and
  // cannot take items from the failed one.
  EXPECT_EQ(gMxUsb.ReadPos, USB_NO_REPORT);
}

TEST_F(MxLinkUsbTest, BlockTransferDropsTheHeldStreamReport) {
  Dev.QueuePayload({1, 2, 3, 4});
  uint8_t item[4];
  ASSERT_EQ(MxReadStream(1, item, false), 1);
  // Any block transfer, a write included, ends the stream. With the old report still held, the
  // next item would be 2 and not 7.
  ASSERT_EQ(MxSendByte(0x42), 1);
  Dev.QueuePayload({7, 8});
  ASSERT_EQ(MxReadStream(1, item, false), 1);
  EXPECT_EQ(item[0], 7);
}

TEST_F(MxLinkUsbTest, HubStateAndAck) {
  Dev.QueueBlock({3});
  uint8_t state = 0;
  ASSERT_EQ(MxReadHubState(&state), 1);
  EXPECT_EQ(state, 3);
  // No report is queued here, so a call that tried to read would time out. On a COM port the same
  // call waits for the dollar sign.
  EXPECT_EQ(MxReadAck(), 1);  // nothing to read on USB
  Dev.QueuePayload({3, 0x00});  // wrong CRC
  EXPECT_EQ(MxReadHubState(&state), 0);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_CRC);
  EXPECT_EQ(gMxUsb.ErrorDir, 0);
  EXPECT_TRUE(Dev.Written.empty());
}

TEST_F(MxLinkUsbTest, ProtocolErrorsAreRecordedAsTheLastError) {
  // On USB the kind is kept unchanged as the last error, even a value like 99, where a COM port
  // turns it into a channel bit. No transfer failed, so the direction is -1.
  for (unsigned kind : {1u, 13u, 23u, 99u}) {
    ASSERT_EQ(RecoverRsError(false), 1);
    SetMxLinkError(kind);
    EXPECT_EQ(gMxUsb.LastError, kind);
    EXPECT_EQ(gMxUsb.ErrorDir, -1);
  }
}

TEST_F(MxLinkUsbTest, MagnetTestSelectorUsesItsOwnFlag) {
  // The last argument of the block functions picks the flag to look at. With IsUsbOn off, the
  // transfers below work only through IsMagnetUsbOn; device and error fields are shared by both.
  gMxUsb.IsUsbOn = false;
  gMxUsb.IsMagnetUsbOn = true;
  uint8_t b[2] = {5, 6};
  ASSERT_EQ(MxXmitBlock(2, b, true, false, true), 1);
  EXPECT_EQ(Dev.Written.size(), 1u);
  Dev.QueuePayload({0x33});
  uint8_t item = 0;
  ASSERT_EQ(MxReadStream(1, &item, true), 1);
  EXPECT_EQ(item, 0x33);
  gMxUsb.LastError = LINK_ERR_TIMEOUT;
  EXPECT_EQ(RecoverRsError(true), 1);
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

TEST_F(MxLinkUsbTest, RecoveryFlushesOrReopensAndWaits) {
  SetMxLinkError(23);
  Dev.QueuePayload({1});
  uint32_t t0 = Clock.TickMs();
  ASSERT_EQ(RecoverRsError(false), 1);
  EXPECT_EQ(Clock.TickMs() - t0, 300u);
  EXPECT_EQ(gMxUsb.LastError, 0u);
  EXPECT_EQ(gMxUsb.ErrorDir, -1);
  EXPECT_TRUE(Dev.Reads.empty());  // flushed
  // The single open is the one from SetUp: a flush that works makes a reopen unnecessary.
  EXPECT_EQ(Dev.Opens, 1);

  // The flush fails: the device is opened again.
  SetMxLinkError(23);
  Dev.FlushFails = true;
  ASSERT_EQ(RecoverRsError(false), 1);
  EXPECT_EQ(Dev.Opens, 2);
  // One open handle after two opens means that the old one was closed first.
  EXPECT_EQ(Dev.OpenNow, 1);
  EXPECT_EQ(gMxUsb.LastError, 0u);

  // Nor does it open: the error stays.
  SetMxLinkError(23);
  // FlushFails is still set, so the recovery goes on to the reopen, which now fails too.
  Dev.OpenError = LINK_ERR_NO_DEVICE;
  t0 = Clock.TickMs();
  EXPECT_EQ(RecoverRsError(false), 0);
  // The wait of 300 ms takes place even when the recovery fails, which paces a caller that keeps
  // trying.
  EXPECT_EQ(Clock.TickMs() - t0, 300u);
  EXPECT_NE(gMxUsb.LastError, 0u);
  EXPECT_EQ(Dev.OpenNow, 0);

  // Once the device is back, a recovery opens it.
  Dev.OpenError = 0;
  Dev.FlushFails = false;
  ASSERT_EQ(RecoverRsError(false), 1);
  EXPECT_EQ(Dev.OpenNow, 1);
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

TEST_F(MxLinkUsbTest, PurgeReopensTheDevice) {
  SetMxLinkError(23);
  ASSERT_EQ(PurgeMxLink(), 1);
  // A purge opens the device anew even though a flush would have worked; the first open is from
  // SetUp.
  EXPECT_EQ(Dev.Opens, 2);
  EXPECT_EQ(Dev.OpenNow, 1);
  EXPECT_EQ(gMxUsb.LastError, 0u);
  EXPECT_EQ(gMxUsb.ErrorDir, -1);
  EXPECT_EQ(gMxUsb.Port.Id, Id);

  Dev.OpenError = 5;
  EXPECT_EQ(PurgeMxLink(), 0);
  // The code of the failed open becomes the pending error, and the device is left closed.
  EXPECT_EQ(gMxUsb.LastError, 5u);
  EXPECT_EQ(Dev.OpenNow, 0);
}

TEST_F(MxLinkUsbTest, RecoveryIsLogged) {
  TTempHome home;
  TFakeMainFrame frame;
  TOptionsGuard options;
  XOptions.IsLogFile = 1;
  ASSERT_TRUE(gWorkThread.OpenLogFile(home.Path + "/wlog.kwv", false));
  // The log's time counts from here, so the first line starts at zero. The second shows 300 ms
  // because each recovery writes its line before it waits.
  gWorkThread.SetThreadStartMs(Clock.TickMs());
  gMxUsb.IsMagnetUsbOn = true;
  RecoverRsError(true);
  RecoverRsError(false);
  // The length comes from Pos and not from a terminator, and the text is copied out before
  // CloseLog.
  const std::string text(gWorkThread.CurLog->Text.get(),
                         static_cast<size_t>(gWorkThread.CurLog->Pos));
  gWorkThread.CloseLog();
  EXPECT_EQ(text,
            "00:00:00.000 RecoverRsError(): ForceMxRecUsbOn=1\n"
            "00:00:00.300 RecoverRsError(): ForceMxRecUsbOn=0\n");
}

// The USB side of a command exchange's failure: a CRC mismatch of the state byte before the
// command has sent its first data is marked, and the communication-error dialog shows it; the
// rest of a reply cut short at its header is drained.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/math/checksums.h"
#include "common/texts/link_error_text.h"
#include "common/log/log_sink.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_protocol.h"
#include "support/temp_home.h"
#include "link/rs_err_dialog_player.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "sim/sim_controller.h"
#include "support/fake_hid.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/test_clocks.h"

namespace {

class MxCmdUsbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    gWorkThread.Command.MCmd = MCMD_ENGRAVE;
    InitMxUsb();
    gMxUsb.IsUsbOn = true;
    TMxInfo port(Id);
    ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
    XOptions.IsLogFile = 1;
    ASSERT_TRUE(gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false));
  }
  void TearDown() override {
    gWorkThread.CloseLog();
    InitMxUsb();
    gWorkThread.Reset();
  }
  // A state byte whose CRC does not match, then a good one that the restart of the link keeps
  // (its flush fails, so the device is opened again).
  void QueueBadThenGoodState() {
    Dev.FlushFails = true;
    const uint8_t state = HS_READY;
    Dev.QueuePayload({state, static_cast<uint8_t>(GetCrc8(&state, 1) ^ 0x5A)});
    Dev.QueueBlock({state});
  }
  std::string LogText() {
    std::lock_guard lock(gWorkThread.LogLock);
    return std::string(gWorkThread.CurLog->Text.get(), static_cast<size_t>(gWorkThread.CurLog->Pos));
  }

  TTempHome Home;
  TScaledClock Clock{10};
  TFakeMainFrame Frame;
  TFakeHidTransport Hid;
  const uint32_t Id = ValidMachineId(0x054321);
  TFakeHidDeviceState& Dev = Hid.AddMachine("/dev/hidraw0", SerialOf(Id));
  TOptionsGuard Options;
};

}  // namespace

TEST_F(MxCmdUsbTest, CrcErrorBeforeTheFirstDataIsMarkedForTheDialog) {
  gWorkThread.Link.IsFirstRequest = true;
  QueueBadThenGoodState();
  TRsErrDialogPlayer user(false);
  EXPECT_EQ(MxCmd(CMD_PC_RESET), 1);
  EXPECT_TRUE(gWorkThread.Link.IsCrcError);
  // The dialog shows "Restarting channel..." only while the link restarts, which a busy
  // machine may finish before the dialog looks: every text it saw carries the marked code.
  const auto seen = user.Seen();
  ASSERT_FALSE(seen.empty());
  for (const auto& [text, code] : seen) {
    EXPECT_TRUE(text == 820 || text == 821) << text;
    EXPECT_EQ(code, 0x80000000u | LINK_ERR_CRC);
  }
  EXPECT_EQ(seen.back().first, 821);
  EXPECT_EQ(Dev.Opens, 2) << "the link was restarted";
  const std::string line = "Usb error: " + ShowLinkSysError(LINK_ERR_CRC, 0, true) +
                           ", CMD_PC_RESET (0x83), HS_DISABLE (0x07), ep=0\n";
  EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
}

TEST_F(MxCmdUsbTest, CrcErrorAfterTheFirstDataIsAPlainLinkError) {
  gWorkThread.Link.IsFirstRequest = false;
  QueueBadThenGoodState();
  TRsErrDialogPlayer user(false);
  EXPECT_EQ(MxCmd(CMD_PC_RESET), 1);
  EXPECT_FALSE(gWorkThread.Link.IsCrcError);
  const auto seen = user.Seen();
  ASSERT_FALSE(seen.empty());
  for (const auto& [text, code] : seen) EXPECT_EQ(code, LINK_ERR_CRC) << text;
}

TEST_F(MxCmdUsbTest, ShortCommandRetriesWithoutTheDialog) {
  gWorkThread.Command.MCmd = MCMD_RDSETUP;
  const int flushes = Dev.Flushes;
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
  EXPECT_EQ(Dev.Flushes - flushes, 2) << "restarted between the three tries";
  EXPECT_EQ(Dev.Written.size(), 3u);
  EXPECT_EQ(gMxUsb.LastError, LINK_ERR_TIMEOUT);
}

TEST_F(MxCmdUsbTest, TheRestOfAReplyCutShortAtItsHeaderIsDrained) {
  // A service command: a stray link error gives up after its tries instead of waiting for a
  // dialog.
  gWorkThread.Command.MCmd = MCMD_RDSETUP;
  const uint8_t state = HS_READY;
  Dev.QueueBlock({state});
  auto header = MakeSimHeader(0, 0);
  header[4] = 0x31;  // setup size 561
  Dev.QueueBlock({header.begin(), header.end()});
  Dev.QueueBlock({0x56, 0x34, 0x12, 0x00});
  Dev.QueueBlock(std::vector<uint8_t>(MX_STATE_SIZE, 0));
  const int flushes = Dev.Flushes;
  EXPECT_EQ(MxCmd(CMD_PC_VIEW), 0);
  EXPECT_TRUE(gWorkThread.Results.IsVersionsDiffer);
  EXPECT_EQ(gMxUsb.LastError, 0u);
  // The machine id and the state record, and one more look that found the line quiet, all
  // waiting less than a report's time-out; then the queue is flushed.
  const auto quick = std::count_if(Dev.ReadTimeouts.begin(), Dev.ReadTimeouts.end(),
                                   [](uint32_t ms) { return ms < gMxUsb.TimeoutMs; });
  EXPECT_EQ(quick, 3);
  EXPECT_EQ(Dev.Flushes - flushes, 1);

  Dev.QueueBlock({state});
  gWorkThread.Results = {};
  EXPECT_EQ(MxCmd(CMD_PC_RESET), 1);
  EXPECT_EQ(gMxUsb.LastError, 0u);
}

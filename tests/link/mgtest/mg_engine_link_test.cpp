// The magnet-test engine's thread on both links: the simulated controller over COM streams
// the samples a TEST exchange began, and a fake USB machine delivers scripted reports. The exit
// byte goes alone on COM and as a one-byte block with its CRC on USB; a USB link error is
// reported with the USB error state; a COM poll that ends without a byte is no link error.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "common/math/checksums.h"
#include "common/options/options_record.h"
#include "link/mgtest/magnet_check.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/modal/modal_mcmd.h"
#include "link/usb/usb_link.h"
#include "link/work_run_fixture.h"
#include "support/fake_hid.h"

namespace {

template <typename TCond>
bool WaitReal(TCond cond, int realMs = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class MgEngineComTest : public TWorkRunFixture<10> {
 protected:
  void SetUp() override {
    TWorkRunFixture<10>::SetUp();
    XOptions.MgTestOpt.SetDefaults(false);
    gMgTest.Reset(true);
  }
  void TearDown() override {
    gMgTest.Stop(false);
    TWorkRunFixture<10>::TearDown();
  }
  // The TEST exchange: the controller takes the parameters and begins to stream.
  void BeginStream(uint32_t tReqUs = 200) {
    gMgTest.FACtl = {MG_MODE_FA, 0, 800, 7000, 80, tReqUs};
    ASSERT_EQ(DoModalMCmd(MCMD_TEST, MODAL_SHOW_ERROR, -1, -1), 1);
    ASSERT_TRUE(Sim.Snapshot().MgStream);
  }
};

TEST_F(MgEngineComTest, TheStreamIsMeasuredAndStoppingSendsTheExitByteAlone) {
  BeginStream();
  ASSERT_TRUE(gMgTest.Start(MG_NO_TIME_LIMIT));
  // The controller's oscillation is 128 +- 30. The rate is taken afresh every 50 ms, and a
  // window or a stretch in which the records came late (as they may on a busy machine) shows
  // less, so the measure is waited for until one window shows it all.
  const bool measured = WaitReal([] {
    return gMgTest.TimePerSampleMs() > 0 && std::fabs(gMgTest.Low() - 98) <= 1 &&
           std::fabs(gMgTest.High() - 158) <= 1;
  });
  ASSERT_TRUE(measured) << "low " << gMgTest.Low() << ", high " << gMgTest.High()
                        << ", ms a sample " << gMgTest.TimePerSampleMs();
  EXPECT_EQ(gMgTest.State(), MG_STATE_READING);
  EXPECT_TRUE(gMgTest.Stop(true));
  ASSERT_TRUE(Sim.WaitIdle());
  const TSimModel m = Sim.Snapshot();
  EXPECT_FALSE(m.MgStream) << "the controller left its stream";
  ASSERT_FALSE(m.Exchanges.empty());
  const TSimExchange& last = m.Exchanges.back();
  EXPECT_EQ(last.Cmd, MG_EXIT_BYTE);
  ASSERT_EQ(last.Items.size(), 1u);
  EXPECT_TRUE(last.Items[0].Bare) << "no CRC behind the exit byte on COM";
  EXPECT_EQ(gMgTest.ReceivedCount(), 0u) << "cleared when the link closed";
}

TEST_F(MgEngineComTest, SamplesFurtherApartThanAPollWaitsAreNoLinkError) {
  // One sample each 60 ms: most polls of the stream (40 ms) end without a byte, which is the
  // controller's pace, not a fault of a sound line.
  BeginStream(60000);
  ASSERT_TRUE(gMgTest.Start(MG_NO_TIME_LIMIT));
  ASSERT_TRUE(WaitReal([] { return gMgTest.ReceivedCount() >= 20 && gMgTest.Amp() > 0; }));
  EXPECT_EQ(gMgTest.TakeErrorWord(), 0u);
  EXPECT_TRUE(gMgTest.Stop(true));
}

TEST_F(MgEngineComTest, AStreamLeftRunningIsEndedByTheMagnetCheckBeforeACommand) {
  BeginStream();
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_EQ(DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK, -1, -1), 1);
  const TSimModel m = Sim.Snapshot();
  EXPECT_FALSE(m.MgStream);
  const std::vector<int> cmds = m.Commands();
  const auto exitAt = std::find(cmds.begin(), cmds.end(), MG_EXIT_BYTE);
  ASSERT_NE(exitAt, cmds.end());
  EXPECT_NE(std::find(exitAt, cmds.end(), CMD_PC_RDSETUP), cmds.end())
      << "the command came after the exit byte";
  EXPECT_TRUE(gMgTest.IsIdle());
}

TEST_F(MgEngineComTest, ARunThatEndsByItsTimeEndsAStreamStillComing) {
  BeginStream();
  ASSERT_TRUE(gMgTest.Start(300));
  ASSERT_TRUE(WaitReal([] { return gMgTest.IsIdle(); }));
  // The controller counts as idle between its records too: the stream ends once it has read
  // the exit byte the run sent at its end, which a busy machine may leave for a while.
  EXPECT_TRUE(WaitReal([this] { return !Sim.Snapshot().MgStream; }, 120000));
  EXPECT_EQ(Sim.Snapshot().Commands().back(), MG_EXIT_BYTE);
}

TEST_F(MgEngineComTest, ACheckOnAQuietControllerSendsNothing) {
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_TRUE(RunMagnetCheck(true));
  EXPECT_TRUE(Sim.Snapshot().Exchanges.empty());
}

TEST(MgEngineIdleTest, StopOnAnIdleEngineReturnsAtOnce) {
  TManualClock clock(5000);
  TMgTest engine;
  EXPECT_TRUE(engine.Stop(true));
  EXPECT_EQ(clock.TickMs(), 5000u) << "no wait";
}

class MgEngineUsbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    InitMxUsb();
    XOptions.MxPort = static_cast<int>(Id);
    XOptions.MgTestOpt.SetDefaults(false);
    gMgTest.Reset(true);
  }
  void TearDown() override {
    gMgTest.Stop(false);
    InitMxUsb();
    gWorkThread.Reset();
  }
  // n reports of an oscillation 100..140 in steps of 10.
  void QueueOscillation(int n) {
    int v = 100, dir = 10;
    for (int r = 0; r < n; ++r) {
      std::vector<uint8_t> payload(HID_PAYLOAD_SIZE);
      for (uint8_t& b : payload) {
        b = static_cast<uint8_t>(v);
        if (v + dir > 140 || v + dir < 100) dir = -dir;
        v += dir;
      }
      Dev.QueuePayload(payload);
    }
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScaledClock Clock{10};
  TFakeMainFrame Frame;
  TFakeHidTransport Hid;
  const uint32_t Id = ValidMachineId(0x0A1B2C);
  TFakeHidDeviceState& Dev = Hid.AddMachine("/dev/hidraw0", SerialOf(Id));
};

TEST_F(MgEngineUsbTest, ALinkErrorReportsTheUsbStateAndStoppingSendsABlockWithItsCrc) {
  Dev.FlushFails = true;  // the opening keeps the reports scripted
  QueueOscillation(4);
  Dev.QueueError(31);
  XOptions.MgTestOpt.CurMgTest = 1;  // a sweep's probe ends with the exit byte
  ASSERT_TRUE(gMgTest.Start(MG_NO_TIME_LIMIT));
  EXPECT_TRUE(gMgTest.IsSendExit());
  uint32_t error = 0;
  ASSERT_TRUE(WaitReal([&error] { return (error = gMgTest.TakeErrorWord()) != 0; }));
  EXPECT_EQ(error, 31u) << "the USB error code, not a serial channel's word";
  EXPECT_EQ(gMgTest.ReceivedCount(), 4u * HID_PAYLOAD_SIZE);
  EXPECT_TRUE(gMgTest.Stop(true));
  ASSERT_FALSE(Dev.Written.empty());
  const std::vector<uint8_t> sent = Dev.WrittenPayload(Dev.Written.size() - 1);
  const uint8_t exitByte = MG_EXIT_BYTE;
  EXPECT_EQ(sent[0], MG_EXIT_BYTE);
  EXPECT_EQ(sent[1], GetCrc8(&exitByte, 1));
  EXPECT_EQ(std::count(sent.begin() + 2, sent.end(), 0), HID_PAYLOAD_SIZE - 2);
  EXPECT_FALSE(gMxUsb.IsMagnetUsbOn);
  EXPECT_EQ(Dev.OpenNow, 0) << "the link was closed";
}

TEST_F(MgEngineUsbTest, AMachineThatIsNotThereEndsTheThreadAtOnce) {
  XOptions.MxPort = static_cast<int>(ValidMachineId(0x000777));
  ASSERT_TRUE(gMgTest.Start(MG_NO_TIME_LIMIT));
  ASSERT_TRUE(WaitReal([] { return gMgTest.IsIdle(); }));
  EXPECT_TRUE(gMgTest.IsNoData());
  XOptions.MxPort = -1;
  ASSERT_TRUE(gMgTest.Start(MG_NO_TIME_LIMIT));
  ASSERT_TRUE(WaitReal([] { return gMgTest.IsIdle(); }));
  EXPECT_TRUE(Dev.Written.empty());
}

}  // namespace

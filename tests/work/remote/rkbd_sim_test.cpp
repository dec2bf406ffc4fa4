// The remote-keyboard thread against the simulated controller as a USB machine: it probes the
// controller, then exchanges the held key and the display text; it finds the magnet-test stream
// and sends one exit byte per request; it ends unforced when asked and clears what it shared.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "link/exchange/mx_protocol.h"
#include "link/rkbd_sim_fixture.h"
#include "link/worker/work_thread_wait.h"
#include "work/remote/remote_panel.h"

namespace {

class RKbdSimTest : public TRKbdSimFixture<4> {
 protected:
  void SetUp() override {
    TRKbdSimFixture<4>::SetUp();
    RemoteSeen() = {};
  }
  void TearDown() override {
    TRKbdSimFixture<4>::TearDown();
    RemoteSeen() = {};
  }
};

TSimModel::TDisplay DisplayOf(const char* text) {
  TSimModel::TDisplay d{};
  std::copy_n(text, std::min<size_t>(32, std::char_traits<char>::length(text)), d.begin());
  return d;
}

TRKbdText SharedText() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.RKbd.RKbdText;
}

}  // namespace

TEST_F(RKbdSimTest, TheLinkedThreadCarriesTheDisplayAndTheHeldKey) {
  const auto display = DisplayOf("MAIN MENU       X 0.00  Y 0.00  ");
  // A controller that does not answer yet: until its first reply the display is blank.
  Sim.With([&](TSimModel& m) {
    m.Display = display;
    m.Silent = true;
  });
  bool failed = true;
  ASSERT_EQ(StartKbdThread(false, failed), 1);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(IsWorkThreadBusy(true, false)) << "no other command starts beside the remote keyboard";
  ASSERT_TRUE(WaitFor([] { return gWorkThread.Link.RsErrCount.load() > 0; }));
  EXPECT_EQ(SharedText(), BlankRKbdText());
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdLinked);
  Sim.With([](TSimModel& m) { m.Silent = false; });
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }));
  // The panel's ticks copy the text the thread keeps while it runs.
  TRemotePanelState panel(false);
  ASSERT_TRUE(WaitFor([&] {
    RemoteTick(panel, [](TRemotePanelState&) { return 0; }, [] { return false; });
    return panel.Display == display;
  }));
  EXPECT_EQ(panel.Reason, RKBD_REASON_NONE);
  ASSERT_TRUE(WaitFor([&] { return !KeyBytes().empty(); }));
  EXPECT_EQ(KeyBytes().front(), 0) << "no key held";

  for (const auto& [key, byte] : {std::pair{0, 1}, std::pair{15, 16}, std::pair{255, 0}}) {
    gWorkThread.RKbd.RKbdKey = key;
    const size_t seen = KeyBytes().size();
    // The exchange under way may carry the key before; from the next one on every one carries it.
    ASSERT_TRUE(WaitFor([&] { return KeyBytes().size() >= seen + 3; }));
    const auto keys = KeyBytes();
    EXPECT_EQ(keys.back(), byte);
    EXPECT_EQ(keys[keys.size() - 2], byte);
  }

  EXPECT_TRUE(StopRKbdThread(3000)) << "ended by itself, within the wait";
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdThread);
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdLinked);
  EXPECT_FALSE(gWorkThread.RKbd.RKbdStopFlag);
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
  EXPECT_FALSE(IsWorkThreadBusy(true, false));
  EXPECT_EQ(gMxUsb.Device, nullptr) << "the link is closed";
}

TEST_F(RKbdSimTest, TheMagnetTestStreamTakesOneExitBytePerRequest) {
  Sim.With([](TSimModel& m) { m.MgStream = true; });
  bool failed = true;
  ASSERT_EQ(StartKbdThread(false, failed), 1);
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdMgStream.load(); }));
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdLinked);

  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.RKbd.RKbdExitReq = true;
  }
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }))
      << "the exit byte ends the mode and the keypad exchanges begin";
  EXPECT_EQ(CountOf(0x5C), 1);
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdMgStream);
}

TEST_F(RKbdSimTest, AStopDuringTheStreamWaitIsSeenWhenTheWaitEnds) {
  Sim.With([](TSimModel& m) { m.MgStream = true; });
  bool failed = true;
  ASSERT_EQ(StartKbdThread(false, failed), 1);
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdMgStream.load(); }));
  EXPECT_TRUE(StopRKbdThread(3000));
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdMgStream) << "cleared by the thread's end";
  EXPECT_EQ(CountOf(0x5C), 0) << "no click, no exit byte";
}

TEST_F(RKbdSimTest, AControllerThatFallsSilentLeavesTheTextAndIsProbedAgain) {
  const auto display = DisplayOf("READY");
  Sim.With([&](TSimModel& m) { m.Display = display; });
  bool failed = true;
  ASSERT_EQ(StartKbdThread(false, failed), 1);
  ASSERT_TRUE(WaitFor([&] { return SharedText() == display; }));
  Sim.With([](TSimModel& m) {
    m.Silent = true;
    m.Display = TSimModel::TDisplay{'X'};
  });
  ASSERT_TRUE(WaitFor([] { return !gWorkThread.RKbd.IsRKbdLinked; }));
  EXPECT_EQ(SharedText(), display);
  Sim.With([](TSimModel& m) { m.Silent = false; });
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }));
  // The controller notes an exchange once its answer is on the wire, so the thread may see the
  // answer first.
  EXPECT_TRUE(WaitFor([this] { return CountOf(CMD_PC_VIEW) >= 2; }));
  EXPECT_TRUE(StopRKbdThread(3000));
}

TEST_F(RKbdSimTest, NoUsableMachineACOMPortOrAWorkCommandStartsNoThread) {
  XOptions.MxPort = static_cast<int32_t>(ValidMachineId(0x011111));
  bool failed = false;
  EXPECT_EQ(StartKbdThread(false, failed), 0);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdThread);
  EXPECT_EQ(StartKbdThread(true, failed), 0) << "a COM port starts none either";
  XOptions.MxPort = static_cast<int32_t>(Id);
  gWorkThread.Flags.StartPending = true;
  gWorkThread.Command.MCmd = MCMD_ENGRAVE;
  EXPECT_EQ(StartKbdThread(false, failed), 0) << "nor does a work thread's start";
  EXPECT_EQ(gWorkThread.Command.MCmd, MCMD_ENGRAVE) << "whose command is left alone";
  gWorkThread.Flags.StartPending = false;
}

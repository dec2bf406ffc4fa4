#pragma once
// The simulated controller as a USB machine (sim_hid_bridge.h) for the remote keyboard: a fresh
// data folder, the options' machine port set to the machine's id, the worker reset, and a clock
// running Factor times faster than real time. The remote-keyboard thread is stopped and the
// link closed at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "common/options/options_record.h"
#include "link/usb/usb_link.h"
#include "link/worker/rkbd_thread.h"
#include "link/worker/work_thread.h"
#include "sim/sim_controller.h"
#include "sim/sim_hid_bridge.h"
#include "support/fake_hid.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

template <int Factor>
class TRKbdSimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    InitMxUsb();
    XOptions.MxPort = static_cast<int32_t>(Id);
    Sim.With([this](TSimModel& m) { m.MachineId = Id; });
  }
  void TearDown() override {
    StopRKbdThread(3000);
    InitMxUsb();
    gWorkThread.Reset();
  }

  // Waits (real time) until cond holds; false when it took longer than realMs.
  template <typename TCond>
  static bool WaitFor(TCond cond, int realMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The key byte of each keypad exchange the controller has seen.
  std::vector<int> KeyBytes() {
    std::vector<int> keys;
    for (const TSimExchange& ex : Sim.Snapshot().Exchanges)
      if (ex.Cmd == CMD_PC_EXT && ex.Items.size() > 2 && !ex.Items[2].Data.empty())
        keys.push_back(ex.Items[2].Data[0]);
    return keys;
  }
  // Exchanges of this command (the exit byte counts as one, Cmd 0x5C).
  int CountOf(int cmd) {
    int n = 0;
    for (const TSimExchange& ex : Sim.Snapshot().Exchanges) n += ex.Cmd == cmd ? 1 : 0;
    return n;
  }

  TTempHome Home;
  TOptionsGuard Options;
  TScaledClock Clock{Factor};
  TFakeMainFrame Frame;
  TSimController Sim;
  const uint32_t Id = ValidMachineId(0x0ABCDE);
  TSimHidBridge Bridge{Sim, Id};
};

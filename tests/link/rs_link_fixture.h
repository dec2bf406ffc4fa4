#pragma once
// The serial channel opened on a simulated controller: a fresh data folder whose port list
// points COM7 at the controller's pseudo-terminal, a channel record made current, and a clock
// running Factor times faster than real time, so that the link's time-outs cost little.

#include <gtest/gtest.h>

#include <string>

#include "common/files/data_folder.h"
#include "link/serial/rs_channel.h"
#include "sim/scripted_controller.h"
#include "support/com_port_file.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

template <int Factor>
class TRsLinkFixture : public ::testing::Test {
 protected:
  static constexpr int kPort = 7;

  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    Sim.SetReadTimeout(1000);
    PointComPort(kPort, Sim.PortPath());
    RsSetDefaultCfg(&Cfg, RS_CPU_KR, kPort);
    RsAssignCfg(&Cfg);
  }
  void TearDown() override { ResetRsLayer(); }

  void Open(bool pollMode = false) {
    Cfg.PollMode = pollMode ? 1 : 0;
    ASSERT_EQ(ExInitRsChannel(), 1);
  }
  // Waits until the controller has worked off its script.
  void Settle() { ASSERT_TRUE(Sim.WaitIdle()); }

  TTempHome Home;
  TScaledClock Clock{Factor};
  TScriptedController Sim;
  TRsCfg Cfg{};
};

using TRsLinkTest = TRsLinkFixture<4>;

#pragma once
// The program's COM link opened on the simulated controller (sim_controller.h), for tests of
// the command exchanges: a fresh data folder whose port list points COM7 at the controller's
// pseudo-terminal, the worker object reset with default options, and a clock running Factor
// times faster than real time. The log can be switched on and read back from its buffer.

#include <gtest/gtest.h>

#include <string>

#include "common/files/data_folder.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "sim/sim_controller.h"
#include "support/com_port_file.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

// TSim: the controller's kind, the plain one or one with the work loop (sim_work_controller.h).
template <int Factor, typename TSim = TSimController>
class TMxSimFixture : public ::testing::Test {
 protected:
  static constexpr int kPort = 7;

  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    gWorkThread.Opt = TOptions();
    gWorkThread.Command.MCmd = MCMD_INFO;
    InitMxUsb();
    PointComPort(kPort, Sim.PortPath());
    RsSetDefaultCfg(&Cfg, RS_CPU_KR, kPort);
    RsAssignCfg(&Cfg);
    ASSERT_EQ(ExInitRsChannel(), 1);
  }
  void TearDown() override {
    ResetRsLayer();
    if (LogOn) {
      gLogSink.store(SavedSink);
      gWorkThread.CloseLog();
    }
    gWorkThread.Reset();
  }

  // Logging on, with the trace points when detail is set.
  void StartLog(bool detail = false) {
    XOptions.IsLogFile = 1;
    gWorkThread.Opt.IsLogDetail = detail ? 1 : 0;
    LogOn = gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false);
    ASSERT_TRUE(LogOn);
    SavedSink = gLogSink.exchange(LogSinkProc);
  }
  // What the shared log buffer holds.
  std::string LogText() {
    std::lock_guard lock(gWorkThread.LogLock);
    const TLogBuf* buf = gWorkThread.CurLog;
    return buf && buf->Text ? std::string(buf->Text.get(), static_cast<size_t>(buf->Pos)) : "";
  }
  // Waits until the controller has finished the exchange in progress.
  void Settle() { ASSERT_TRUE(Sim.WaitIdle()); }

  TOptionsGuard Options;
  TTempHome Home;
  TScaledClock Clock{Factor};
  TFakeMainFrame Frame;
  TSim Sim;
  TRsCfg Cfg{};
  bool LogOn = false;
  TLogSinkProc SavedSink = nullptr;
};

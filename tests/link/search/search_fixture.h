#pragma once
// The machine search against simulated controllers: a fresh home and data folder, no USB
// machines unless the test adds them to the fake HID enumeration, the worker reset, scripted
// message boxes and a clock running Factor times faster than real time. Each controller gets a
// COM number in the port table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "link/search/find_machines.h"
#include "link/search/machine_wizard.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "sim/sim_controller.h"
#include "support/com_port_file.h"
#include "support/fake_hid.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

class TSearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    InitMxUsb();
    XOptions = TOptions();
    XOptions.EnableComPorts = 1;
    // Only the ports the test points at a device are present, whatever this computer has.
    SetSerialDeviceSource([] { return std::vector<std::string>(); });
  }
  void TearDown() override {
    SetSerialDeviceSource(nullptr);
    JoinWorkThread();
    gWorkThread.Reset();
    ResetRsLayer();
  }

  // A controller on COM number: firmware version (8 x major + minor), board and drive, machine
  // id and the speed limit its setup holds.
  TSimController& AddController(int number, uint8_t version, int board, uint32_t machineId,
                                int32_t vmax) {
    Sims.push_back(std::make_unique<TSimController>());
    TSimController& sim = *Sims.back();
    EXPECT_TRUE(sim.Line().IsOpen());
    sim.With([&](TSimModel& m) {
      m.SetBoard(board, 0);
      m.Header[0] = version;
      m.MachineId = machineId;
      TSetupState s = m.SetupState();
      s.VMax = vmax;
      m.SetSetup(s);
    });
    PointComPort(number, sim.PortPath());
    return sim;
  }
  // A configuration file naming the port.
  static void WriteCfg(int number, int32_t port) {
    TOptions o;
    o.MxPort = port;
    o.EnableComPorts = 1;
    ASSERT_TRUE(WriteCfgFile(CfgFilePath(number), o, CFG_ALL_SECTIONS));
  }
  // The row of the port; null when none has it.
  static const TMxInfo* Row(const TMachineWizard& w, uint32_t id) {
    const int i = w.Machines().FindMxPortIndex(id);
    return i < 0 ? nullptr : &w.Machines()[static_cast<size_t>(i)];
  }
  static std::string Cell(const TMachineWizard& w, uint32_t id, int column) {
    return w.CellText(w.Machines().FindMxPortIndex(id), column);
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScaledClock Clock{8};
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TFakeHidTransport Hid;
  std::vector<std::unique_ptr<TSimController>> Sims;
};

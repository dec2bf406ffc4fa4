// The Options dialog's setup read with the automatic port: the one USB machine present becomes
// the last machine used, and the read runs on it.

#include <gtest/gtest.h>

#include <memory>

#include "common/options/options_record.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/ui/dlg_options.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_controller.h"
#include "sim/sim_hid_bridge.h"
#include "support/fake_hid.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"

namespace {

// Runs the main frame and the worker against a simulated controller that is reached through a HID
// bridge instead of a serial line.
class OptionsDialogUsb : public TFrameTest {
 protected:
  OptionsDialogUsb() { Sim.UseUsbFraming(); }
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    Sim.With([this](TSimModel& m) {
      // The same id that the bridge is built with, so the machine has one identity on USB and in
      // its own state.
      m.MachineId = Id;
      m.HubState = HS_READY;
    });
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    XOptions.MxPort = 0;
    // No machine is remembered yet, so the id found in LastMxPort after the read can only have
    // been put there by that read.
    XOptions.LastMxPort = -1;
    XOptions.IsLogFile = 0;
  }
  void TearDown() override {
    // The worker ends first, so it is no longer running when the frame and its results are
    // cleared.
    JoinWorkThread();
    Frame.reset();
    InitMxUsb();
    gWorkThread.Reset();
  }

  TScaledClock Clock{1};
  TSimController Sim;
  const uint32_t Id = ValidMachineId(0x0A0B0C);
  // Built from Sim and Id, so it must stay declared after both: members are constructed in the
  // order of declaration and destroyed in reverse.
  TSimHidBridge Bridge{Sim, Id};
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(OptionsDialogUsb, TheAutomaticPortReadsOnTheOneUsbMachine) {
  TScriptedUi ui;
  CDlgOptions dlg(Frame.get(), 0);
  dlg.show();
  EXPECT_TRUE(dlg.ReadFromMachine());
  EXPECT_TRUE(ui.Shown().empty());
  // The choice itself stays automatic, and only the last machine used changes.
  EXPECT_EQ(XOptionsEdit.MxPort, 0);
  EXPECT_EQ(XOptionsEdit.LastMxPort, static_cast<int32_t>(Id));
  const std::vector<int> cmds = Sim.With([](TSimModel& m) { return m.Commands(); });
  EXPECT_NE(std::find(cmds.begin(), cmds.end(), CMD_PC_RDSETUP), cmds.end());
  dlg.reject();
}

}  // namespace

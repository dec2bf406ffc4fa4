// The remote-control panel open on a USB machine (the simulated controller behind the HID
// bridge) when the operator presses F9: the start closes the panel, its keyboard thread ends,
// and the engraving task runs on the same machine to its end.

#include <gtest/gtest.h>

#include "link/worker/rkbd_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/ui/task_run_fixture.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_hid_bridge.h"
#include "support/fake_hid.h"
#include "work/ui/remote_dlg.h"

namespace {

class RemoteJobWindow : public TTaskRunTest {
 protected:
  void TearDown() override {
    StopRKbdThread(3000);
    TTaskRunTest::TearDown();
    InitMxUsb();
    RemoteSeen() = {};
  }
  const uint32_t Id = ValidMachineId(0x0CAFE1);
  TSimHidBridge Bridge{Sim, Id};
};

}  // namespace

TEST_F(RemoteJobWindow, F9ClosesThePanelEndsItsThreadAndTheJobRuns) {
  TScriptedUi ui;
  RemoteSeen() = {};
  Sim.With([this](TSimModel& m) { m.MachineId = Id; });
  CMainFrame& f = OpenImpactJob();
  XOptions.MxPort = static_cast<int32_t>(Id);
  // The first idle pass arranges the panels, before the operator can open one.
  f.OnIdleStep();
  CIdleHook idle([&f] { f.OnIdleStep(); });

  f.OnCommand(ID_PANEL_REMOTE);
  ASSERT_NE(f.Panels().Panel(PANEL_REMOTE), nullptr);
  ASSERT_TRUE(
      RunLoopUntil([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }, std::chrono::seconds(20)))
      << "the panel's timer started the thread and the machine answers";
  EXPECT_TRUE(IsWorkThreadBusy(true, false));

  PressStartWhenAsked();
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  ASSERT_TRUE(
      RunLoopUntil([this] { return !Sim.WorkSnapshot().Runs.empty(); }, std::chrono::seconds(30)))
      << "the job did not start";
  EXPECT_EQ(f.Panels().Panel(PANEL_REMOTE), nullptr) << "the start closed the panel";
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdThread);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the task did not end";
  StartAnswer.stop();
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(),
            (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}));
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  EXPECT_TRUE(ui.Shown().empty());
}

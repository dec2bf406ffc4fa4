// "Workpiece zero point..." in the main frame, milling mode, with the port on the simulated
// controller's pseudo-terminal: the machine at a known position with its reference point known,
// "Set current position to WPZ" makes that position the zero point and the old one the previous
// point, both in the state file at once (before any exit) and back after a restart from it, and
// Exit then asks nothing; F5 moves there; without a known reference point the dialog offers the
// reference move.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>

#include "common/config/ini_state.h"
#include "common/files/data_folder.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "work/exec/work_exec.h"
#include "work/moves/move_flags.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kWpzPort = 7;
constexpr uint32_t REF_KNOWN = 0x1000;

class WpzWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    ResetWorkExec();
    InitMxUsb();
    PointComPort(kWpzPort, Sim.PortPath());
    ReadIniFile();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.Mode = MD_MILL;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kWpzPort;
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = 4096;
      m.State.Y = 6144;
      m.State.Z = -1024;
      m.State.Flags = REF_KNOWN;
      TSetupState setup = m.SetupState();
      LoadSetupFromOptions(setup, XOptions);
      m.SetSetup(setup);
    });
    Sim.StartMachine();
    Frame->show();
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    Frame.reset();
    gWorkThread.Reset();
    ResetWorkExec();
    ResetRsLayer();
  }

  // Qt's events with the main frame's idle passes until no command runs or waits to be
  // finished; false when that took longer than the limit.
  bool RunEvents(std::chrono::milliseconds limit) {
    CIdleHook idle([this] { Frame->OnIdleStep(); });
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(WpzWindow, TheMachinesPositionTakenInTheDialogIsStoredAtOnceAndExitAsksNothing) {
  TScriptedUi ui;
  Frame->SetWPZ({640, 1280, -320});
  QString shownX;
  {
    TModalAnswerer dialog([&shownX](QWidget* modal) {
      EXPECT_EQ(modal->objectName(), "213");
      modal->findChild<QAbstractButton*>("1269")->click();
      shownX = modal->findChild<QLabel*>("1241")->text();
      modal->findChild<QAbstractButton*>("1")->click();
      EXPECT_FALSE(modal->isVisible());
    });
    Frame->OnCommand(ID_WORKPIECE_ZERO_POINT);
  }
  EXPECT_TRUE(ui.Shown().empty()) << "Exit asked " << ui.Shown()[0].Text;
  EXPECT_EQ(Frame->GetWZero(), (TWpz{4096, 6144, -1024}));
  EXPECT_EQ(Frame->GetWZeroPrev(), (TWpz{640, 1280, -320}));
  EXPECT_FALSE(shownX.isEmpty());
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{4096, 6144, -1024}));
  EXPECT_EQ(Sim.WorkSnapshot().Runs.size(), 0u) << "Exit moves nothing";

  // The file has both points while the program still runs: a crash loses neither.
  const std::string text = ReadText(gIniState.FileName);
  EXPECT_NE(text.find("WZero = (4096,6144,-1024)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("WZeroPrev = (640,1280,-320)\r\n"), std::string::npos) << text;
  // A restart from that file, as after the program was killed, brings both back.
  JoinWorkThread();
  Frame.reset();
  WriteText(gIniState.FileName, text);
  gIniState.Reset();
  ReadIniFile();
  Frame = std::make_unique<CMainFrame>();
  Frame->OnCreate();
  EXPECT_EQ(Frame->GetWZero(), (TWpz{4096, 6144, -1024}));
  EXPECT_EQ(Frame->GetWZeroPrev(), (TWpz{640, 1280, -320}));
}

TEST_F(WpzWindow, F5WhereverTheFocusIsMovesTheMachineToTheZeroPoint) {
  TScriptedUi ui;
  Frame->SetWPZ({640, 1280, -320});
  {
    TModalAnswerer dialog([](QWidget* modal) {
      // A shortcut reaches only the active window, and the platform makes a new dialog active
      // some time after it shows.
      modal->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
      QWidget* focus = modal->findChild<QAbstractButton*>("1249");
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_F5);
    });
    Frame->OnCommand(ID_WORKPIECE_ZERO_POINT);
  }
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
  JoinWorkThread();
  ASSERT_TRUE(Sim.WaitIdle());
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS}));
  EXPECT_EQ(machine.Runs[0].End.X, 640);
  EXPECT_EQ(machine.Runs[0].End.Y, 1280);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WpzWindow, WithoutAKnownReferenceTakingThePositionOffersTheReferenceMove) {
  TScriptedUi ui;
  Sim.With([](TSimModel& m) { m.State.Flags = 0; });
  Frame->SetWPZ({640, 1280, -320});
  ui.Answer(IDOK);
  {
    TModalAnswerer dialog([](QWidget* modal) {
      modal->findChild<QAbstractButton*>("1269")->click();
      EXPECT_FALSE(modal->isVisible()) << "OK ends the dialog";
    });
    Frame->OnCommand(ID_WORKPIECE_ZERO_POINT);
  }
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(110));
  EXPECT_EQ(Frame->GetWZero(), (TWpz{640, 1280, -320}));
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
  JoinWorkThread();
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.WorkSnapshot().RunKinds(), (std::vector<int>{MCMD_MOVEPOS}));
  EXPECT_EQ(gWorkExec.MovePos.Flags & REF, static_cast<uint32_t>(REF));
}

}  // namespace

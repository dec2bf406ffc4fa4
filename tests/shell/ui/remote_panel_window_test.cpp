// The remote-control panel in the main frame, with the simulated controller as a USB machine:
// Ctrl+E's command opens it and its first tick starts the keyboard thread; it shows the
// controller's display, holds a key while the mouse button is down, shows only "ESC" live in
// the magnet-test stream, explains why it is inactive, and closing it (as a job's start does)
// ends the thread unforced.

#include <gtest/gtest.h>

#include <QColor>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QImage>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <memory>
#include <thread>

#include "common/frame/panel_rules.h"
#include "link/exchange/mx_protocol.h"
#include "link/usb/usb_link.h"
#include "link/worker/rkbd_thread.h"
#include "link/worker/work_thread_wait.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/tool_panels.h"
#include "sim/sim_controller.h"
#include "sim/sim_hid_bridge.h"
#include "support/fake_hid.h"
#include "support/test_clocks.h"
#include "work/start/start_helpers.h"
#include "work/ui/remote_dlg.h"

namespace {

class RemotePanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    gWorkThread.Reset();
    InitMxUsb();
    RemoteSeen() = {};
    Sim.With([this](TSimModel& m) { m.MachineId = Id; });
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.MxPort = static_cast<int32_t>(Id);
    XOptions.IsLogFile = 0;
    Frame->show();
  }
  void TearDown() override {
    Frame.reset();
    StopRKbdThread(3000);
    InitMxUsb();
    gWorkThread.Reset();
    RemoteSeen() = {};
  }

  CRemoteDlg* Panel() {
    return dynamic_cast<CRemoteDlg*>(Frame->Panels().Panel(PANEL_REMOTE));
  }
  CRemoteDlg* Open() {
    Frame->OnCommand(ID_PANEL_REMOTE);
    return Panel();
  }
  // Ctrl+E as the operator presses it in the main window.
  void PressCtrlE() {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    Frame->OnIdleStep();
    QTest::keyClick(&*Frame, Qt::Key_E, Qt::ControlModifier);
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
  std::vector<int> KeyBytes() {
    std::vector<int> keys;
    for (const TSimExchange& ex : Sim.Snapshot().Exchanges)
      if (ex.Cmd == CMD_PC_EXT && ex.Items.size() > 2 && !ex.Items[2].Data.empty())
        keys.push_back(ex.Items[2].Data[0]);
    return keys;
  }
  // The fill of a key: a point inside its outline above the label.
  static QRgb KeyFill(CRemoteDlg* panel, int key) {
    const QImage image = panel->grab().toImage();
    const TRect r = RemoteKeyRect(panel->Geometry(), key);
    return image.pixel((r.left + r.right) / 2, r.top + 5) | 0xFF000000u;
  }
  static QPoint KeyCentre(CRemoteDlg* panel, int key) {
    const TRect r = RemoteKeyRect(panel->Geometry(), key);
    return {(r.left + r.right) / 2, r.top + 3};
  }

  TScaledClock Clock{4};
  TSimController Sim;
  const uint32_t Id = ValidMachineId(0x0BCDEF);
  TSimHidBridge Bridge{Sim, Id};
  std::unique_ptr<CMainFrame> Frame;
};

TSimModel::TDisplay SimDisplay() {
  TSimModel::TDisplay d;
  d.fill(' ');
  const uint8_t codes[] = {'M', 0xA1, 0xA2, 0xB5, 200, 201, 217, 218};
  for (size_t i = 0; i < sizeof codes; ++i) d[i] = static_cast<char>(codes[i]);
  return d;
}

}  // namespace

TEST_F(RemotePanelWindow, ShowsTheControllersDisplayAndHoldsTheKeyUnderTheMouse) {
  Sim.With([](TSimModel& m) { m.Display = SimDisplay(); });
  CRemoteDlg* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(KeyFill(panel, 0), 0xFF808080u) << "inactive until linked";
  // The label font was fitted so that the widest label fits its key.
  EXPECT_LE(QFontMetricsF(panel->LabelFont()).horizontalAdvance(QStringLiteral("ENTER")),
            panel->Geometry().KeyW - 4);
  panel->OnTimer();
  EXPECT_TRUE(gWorkThread.RKbd.IsRKbdThread) << "the first tick starts the thread";
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }));
  ASSERT_TRUE(WaitFor([&] {
    panel->OnTimer();
    return panel->State().Display == SimDisplay();
  }));
  EXPECT_EQ(KeyFill(panel, 0), 0xFFFFFFFFu);
  EXPECT_EQ(KeyFill(panel, 9), 0xFFFFFFFFu);

  for (const auto& [key, byte] : {std::pair{0, 1}, std::pair{15, 16}}) {
    QTest::mousePress(panel, Qt::LeftButton, {}, KeyCentre(panel, key));
    EXPECT_EQ(gWorkThread.RKbd.RKbdKey, key);
    EXPECT_EQ(KeyFill(panel, key), 0xFFFFB6C1u) << "held";
    const size_t seen = KeyBytes().size();
    ASSERT_TRUE(WaitFor([&] { return KeyBytes().size() >= seen + 3; }));
    EXPECT_EQ(KeyBytes().back(), byte);
    // Released away from the key: the panel still gets it.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(gWorkThread.RKbd.RKbdKey, RKBD_NO_KEY);
    const size_t after = KeyBytes().size();
    ASSERT_TRUE(WaitFor([&] { return KeyBytes().size() >= after + 3; }));
    EXPECT_EQ(KeyBytes().back(), 0);
  }
  // A press in a gap holds nothing.
  const TRect k0 = RemoteKeyRect(panel->Geometry(), 0);
  QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(k0.right + 2, k0.top + 5));
  EXPECT_EQ(gWorkThread.RKbd.RKbdKey, RKBD_NO_KEY);
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(k0.right + 2, k0.top + 5));

  // A job's start closes the panel first; the thread ends by itself and the machine is free.
  CloseRemotePanel();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(gWorkThread.RKbd.IsRKbdThread);
  EXPECT_FALSE(IsWorkThreadBusy(true, false));
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
}

TEST_F(RemotePanelWindow, InTheMagnetTestStreamOnlyEscIsLiveAndAClickSendsOneExitByte) {
  Sim.With([](TSimModel& m) { m.MgStream = true; });
  CRemoteDlg* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnTimer();
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdMgStream.load(); }));
  panel->OnTimer();
  EXPECT_EQ(panel->State().Reason, RKBD_REASON_MAGNET);
  EXPECT_EQ(KeyFill(panel, 0), 0xFFFFFFFFu);
  for (int key = 1; key < RKBD_KEYS; ++key) EXPECT_EQ(KeyFill(panel, key), 0xFF808080u) << key;

  QTest::mouseClick(panel, Qt::LeftButton, {}, KeyCentre(panel, 6));
  ASSERT_TRUE(WaitFor([] { return gWorkThread.RKbd.IsRKbdLinked.load(); }));
  int exits = 0;
  for (const TSimExchange& ex : Sim.Snapshot().Exchanges) exits += ex.Cmd == 0x5C ? 1 : 0;
  EXPECT_EQ(exits, 1);
}

TEST_F(RemotePanelWindow, AnInactivePanelSaysWhyAndStartsNoThread) {
  struct TCase {
    int32_t Port;
    int Reason;
  };
  for (const TCase c : {TCase{3, RKBD_REASON_COM_PORT},
                        TCase{static_cast<int32_t>(ValidMachineId(0x0F0F0F)), RKBD_REASON_NO_MACHINE}}) {
    XOptions.MxPort = c.Port;
    PressCtrlE();
    CRemoteDlg* panel = Panel();
    ASSERT_NE(panel, nullptr) << "Ctrl+E opens the panel";
    panel->OnTimer();
    EXPECT_EQ(panel->State().Reason, c.Reason) << c.Port;
    EXPECT_FALSE(gWorkThread.RKbd.IsRKbdThread) << c.Port;
    PressCtrlE();
    EXPECT_EQ(Panel(), nullptr) << "and closes it";
  }
}

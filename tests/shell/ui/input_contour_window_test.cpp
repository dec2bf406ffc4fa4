// Work > "Input workpiece contour" in the real main window, as the operator uses it: the menu
// item starts the mode, the simulated machine on the port's pseudo-terminal reports five points
// taken with its add key, the panel's Save/Exit saves them with "Use contour as workpiece
// border" and "Move to workiece left-top corner", and the application's idle passes carry the
// rest: the command stops, the workpiece becomes the contour and the machine goes to its corner.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "trace/frame_set.h"
#include "trace/icont/icont_record.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kIcPort = 7;
// Where the head stands when the operator starts the mode: the workpiece zero point (steps).
constexpr int32_t kIcStartX = 5000;
constexpr int32_t kIcStartY = 3000;
// The five corners the operator takes, steps from the zero point.
const std::vector<Txy> kIcCorners = {{0, 0}, {1000, -100}, {1200, 600}, {500, 1000}, {-200, 600}};

class InputContourWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kIcPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = kIcStartX;
      m.State.Y = kIcStartY;
      m.State.Z = -200;
    });
    Sim.StartMachine();
    Sim.WithWork([](TSimWorkModel& m) {
      for (const Txy& c : kIcCorners)
        m.IContEvents.push_back({C_IPT_ADD, kIcStartX + c.x, kIcStartY + c.y});
    });
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Frame.reset();
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      gICont.reset();
    }
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
  }

  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }

  // The command as the operator reaches it: its menu item, which must be offered.
  QAction* Item(int id) {
    QAction* a = Frame->Menus().Action(id);
    Frame->Menus().UpdateAll();
    return a;
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(InputContourWindow, FivePointsSavedAsTheBorderMakeTheWorkpieceAndTheMachineGoesToItsCorner) {
  Frame = std::make_unique<CMainFrame>();
  CMainFrame& f = *Frame;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  XOptions.BoardIC = 0;
  XOptions.IsAbsCoords = 0;
  XOptions.IsLogFile = 0;
  XOptions.IsCylMode = 0;
  XOptions.MxPort = kIcPort;
  XOptions.IsSetIContAsWorkpiece = 0;
  XOptions.IsShiftToWpzLT = 0;
  f.SetModeMenu(MD_ENGRAVE);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // The first idle pass arranges the panels, before the operator can open one.
  f.OnIdleStep();
  CIdleHook idle([&f] { f.OnIdleStep(); });
  TScriptedUi ui;
  const std::string file = Home.File("outline.eps");
  ui.ChooseFile(file);

  // The operator ticks both options and saves as soon as the question shows.
  int dialogs = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&dialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "977" || !w->isVisible()) continue;
      auto* border = w->findChild<QCheckBox*>("2087");
      auto* corner = w->findChild<QCheckBox*>("2088");
      auto* yes = w->findChild<QPushButton*>(QString::number(IDYES));
      ASSERT_TRUE(border && corner && yes);
      EXPECT_TRUE(border->isEnabled());
      border->setChecked(true);
      corner->setChecked(true);
      ++dialogs;
      yes->click();
    }
  });
  answer.start(10);

  QAction* item = Item(ID_INPUT_CONTOUR);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  ASSERT_TRUE(gICont);
  EXPECT_TRUE(Item(ID_INPUT_CONTOUR)->isChecked());

  ASSERT_TRUE(RunLoopThenUntil([] { return gICont && gICont->Points.size() == kIcCorners.size(); },
                               std::chrono::seconds(60)))
      << "the machine's points did not arrive";
  auto* total = f.findChild<QLabel*>("2070");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), " 5");
  // The points, micrometres from the first, as the step lengths give them.
  const int lenX = GetAxisStepLen(AXIS_X), lenY = GetAxisStepLen(AXIS_Y);
  std::vector<Txy> expected;
  for (const Txy& c : kIcCorners) expected.push_back({lenX * c.x / 16, lenY * c.y / 16});
  EXPECT_EQ(gICont->Points, expected);

  auto* saveExit = f.findChild<QPushButton*>("2078");
  ASSERT_NE(saveExit, nullptr);
  ASSERT_TRUE(saveExit->isEnabled());
  saveExit->click();
  ASSERT_TRUE(
      RunLoopThenUntil([&dialogs] { return dialogs > 0 && !TaskBusy(); }, std::chrono::seconds(60)))
      << "the commands did not end";
  answer.stop();
  JoinWorkThread();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(gICont);
  EXPECT_FALSE(Item(ID_INPUT_CONTOUR)->isChecked());

  // The machine ran the input contour, took every key, and moved to the corner afterwards.
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_ICONT, MCMD_MOVEPOS}));
  int taken = 0;
  for (const TSimIContReply& r : machine.IContReplies) taken += r.Taken ? 1 : 0;
  EXPECT_EQ(taken, 5);
  const TSimCommandRun& move = machine.Runs[1];
  ASSERT_TRUE(move.Ended);
  EXPECT_EQ(move.End.Err, OE_END);
  const int32_t cornerX = MmToSteps(AXIS_X, lenX * -200 / 16 / 1000.0);
  const int32_t cornerY = MmToSteps(AXIS_Y, lenY * -100 / 16 / 1000.0);
  EXPECT_EQ(move.End.X, kIcStartX + cornerX);
  EXPECT_EQ(move.End.Y, kIcStartY + cornerY);

  // The workpiece is the saved contour, its zero point at the left-top corner without offsets.
  const TStoneInfo& s = gDoc->Stone;
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.ContourPath, file);
  EXPECT_EQ(s.ZeroKind, ZP_LT);
  EXPECT_EQ(s.ZeroX, 0);
  EXPECT_EQ(s.ZeroY, 0);
  EXPECT_EQ(s.Width, (expected[2].x - expected[4].x) * 16);
  EXPECT_EQ(s.Height, (expected[3].y - expected[1].y) * 16);
  EXPECT_GE(gDoc->StoneContour.size(), 5u);
  EXPECT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace

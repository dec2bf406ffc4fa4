// The edge scan run through the window as the operator runs it: Ctrl-N's command in the main
// frame, OK in dialog 985, and the application's idle passes following the scan on the
// simulated controller until the contour closes; the program then asks the controller to end,
// cleans the points and offers the contour for saving.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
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
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "trace/escan/escan_record.h"
#include "views/mapping/view_mapping.h"
#include "views/render/escan_overlay.h"
#include "views/ui/kwelt_view.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kEScanPort = 7;
// Where the head stands when the scan begins (steps), and the square's left-top corner from
// there (scan steps).
// On the zero point's step grid, where a controller at rest stands.
constexpr int32_t kEScanStartX = 4992;
constexpr int32_t kEScanStartY = 3008;
constexpr int32_t kCornerX = 800;
constexpr int32_t kCornerY = 480;

class EdgeScanWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kEScanPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = kEScanStartX;
      m.State.Y = kEScanStartY;
    });
    Sim.StartMachine();
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    Frame.reset();
    gEScan = nullptr;
    gWorkThread.Reset();
    ResetRsLayer();
  }
  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !TaskBusy(); }, limit);
  }
  // A square of 20 mm (3200 scan steps), 10 points a side, and one more back at its start.
  void ScriptSquare() {
    Sim.WithWork([](TSimWorkModel& w) {
      constexpr int kSide = 3200;
      std::vector<Txy> points;
      for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 10; ++i) {
          const int t = kSide * i / 10;
          const Txy p = c == 0   ? Txy{t, 0}
                        : c == 1 ? Txy{kSide, t}
                        : c == 2 ? Txy{kSide - t, kSide}
                                 : Txy{0, kSide - t};
          points.push_back({kCornerX + p.x, kCornerY + p.y});
        }
      points.push_back({kCornerX + 2, kCornerY + 3});
      for (size_t i = 0; i < points.size(); ++i) {
        TEScanPt p;
        p.flags = static_cast<int32_t>(static_cast<uint32_t>(i + 1) << 12);
        p.ptc = points[i];
        p.rc = 256;
        p.ia_cont = 10;
        p.pt = points[i];
        w.EScan.Points.push_back(EncodeEScanPt(p));
      }
    });
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(EdgeScanWindow, CtrlNScansUntilTheContourClosesAndItsContourBecomesTheWorkpiece) {
  Frame = std::make_unique<CMainFrame>();
  CMainFrame& f = *Frame;
  TScriptedUi ui;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  XOptions.BoardIC = 1;
  // The edge scan reads the workpiece with the laser sensor.
  XOptions.IsLaserScan = 1;
  XOptions.IsLaserEngrave = 0;
  XOptions.IsAbsCoords = 0;
  XOptions.IsCylMode = 0;
  XOptions.IsLogFile = 0;
  XOptions.MxPort = kEScanPort;
  XOptions.IsSetIContAsWorkpiece = 0;
  XOptions.IsShiftToWpzLT = 0;
  // A controller of the board that scans edges, set up as the options are.
  Sim.With([](TSimModel& m) {
    m.SetBoard(1, XOptions.DriveIC);
    TSetupState s;
    LoadSetupFromOptions(s, XOptions);
    m.SetSetup(s);
  });
  ScriptSquare();
  const std::string file = Home.Path + "/scanned.eps";
  ui.ChooseFile(file);
  f.show();
  CIdleHook idle([&f] { f.OnIdleStep(); });

  // The operator takes the values as they are, then saves the contour as the workpiece border
  // and asks the machine to its left-top corner. When the save is offered the view has followed
  // the scan: zoomed in on the region the circles covered, which it shows whole.
  int values = 0, saves = 0;
  int zoomAtSave = 0;
  bool regionInView = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&values, &saves, &zoomAtSave, &regionInView, &f] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (w->objectName() == "985") {
        auto* ok = w->findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        ++values;
        ok->click();
      } else if (w->objectName() == "977") {
        auto* border = w->findChild<QCheckBox*>("2087");
        auto* corner = w->findChild<QCheckBox*>("2088");
        auto* yes = w->findChild<QPushButton*>(QString::number(IDYES));
        ASSERT_TRUE(border && corner && yes);
        if (saves == 0 && gEScan) {
          zoomAtSave = XOptions.ZoomLayout;
          const CKweltView* view = f.GetMainView();
          const TRect& r = gEScan->Rect;
          const TViewPoint lt =
              EScanToClient(*gEScan, gViewMapping, view->ScrollPos(), {r.left, r.top});
          const TViewPoint rb =
              EScanToClient(*gEScan, gViewMapping, view->ScrollPos(), {r.right, r.bottom});
          const TViewPoint client = view->ClientSize();
          regionInView = lt.x >= 0 && lt.y >= 0 && rb.x <= client.x && rb.y <= client.y;
        }
        EXPECT_TRUE(yes->isEnabled());
        border->setChecked(true);
        corner->setChecked(true);
        ++saves;
        yes->click();
      }
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_SCAN_CONTOUR); });
  for (int i = 0; i < 1000 && values == 0; ++i) QTest::qWait(10);
  ASSERT_EQ(values, 1);
  EXPECT_TRUE(gEScan);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the scan did not end";
  JoinWorkThread();
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the move did not end";
  answer.stop();
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_ICONT, MCMD_MOVEPOS}));
  ASSERT_FALSE(machine.EScan.ControlWords.empty());
  EXPECT_EQ(machine.EScan.ControlWords.back(), 4u) << "the closed contour asks the end";
  EXPECT_EQ(machine.EScan.PointsSent, 41);
  EXPECT_EQ(saves, 1);
  EXPECT_GT(zoomAtSave, 1000);
  EXPECT_TRUE(regionInView);
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(gEScan, nullptr) << "saved: the mode has ended";

  // The machine went to the square's left-top corner, measured from where the scan began.
  const TSimCommandRun& move = machine.Runs[1];
  ASSERT_TRUE(move.Ended);
  const int scanStep = XOptions.StepX >> GetScanShift(XOptions.StepX);
  EXPECT_EQ(move.End.X, kEScanStartX + MmToSteps(AXIS_X, kCornerX * scanStep / 16000.0));
  EXPECT_EQ(move.End.Y,
            kEScanStartY + MmToSteps(AXIS_Y, kCornerY * (XOptions.StepY >> GetScanShift(XOptions.StepY)) / 16000.0));
  // The workpiece is the saved contour, its zero point at the left-top corner without offsets.
  const TStoneInfo& s = gDoc->Stone;
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.ContourPath, file);
  EXPECT_EQ(s.ZeroKind, ZP_LT);
  EXPECT_EQ(s.ZeroX, 0);
  EXPECT_EQ(s.ZeroY, 0);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(EdgeScanWindow, AKTypeBoardIsToldAndNothingStarts) {
  Frame = std::make_unique<CMainFrame>();
  CMainFrame& f = *Frame;
  TScriptedUi ui;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  XOptions.BoardIC = 0;
  ui.Answer(IDOK);
  f.OnCommand(ID_SCAN_CONTOUR);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Mode is not supported for K type control board");
  EXPECT_TRUE(Sim.WorkSnapshot().Runs.empty());
}

}  // namespace

// The milling starts as the operator runs them on Qt's offscreen platform, with the port on the
// simulated controller: Ctrl-U's command opens "Workpiece surface scan by touch sensor", whose
// Start writes the setup to the controller once when a probe offset changed and not at all when
// none did, and the scan then runs to its report; F9 away from the zero point shows the tool's position from it, and the warning's
// "Move to WP zero" ends "Start milling" with the move there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/scan_window_fixture.h"
#include "sim/sim_work_controller.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_trace.h"

namespace {

constexpr int kMillPort = 8;

class MillStartWindow : public TScanWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kMillPort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_MILL));
    TReliefRaster relief;
    relief.Lines = 20;
    const std::string path = Home.Path + "/relief.tap";
    ASSERT_TRUE(WriteReliefRasterFile(relief, path));
    ASSERT_NE(gDoc->OpenFile(path, 0), 0);
    SetMachineOptions(kMillPort);
    XOptions.MillScanOfsX_Mkm = 12000;
    XOptions.MillScanOfsY_Mkm = 0;
    StartMachine([](TSimModel& m) {
      m.State.X = 4000;
      m.State.Y = 3000;
    });
    Sim.WithWork([](TSimWorkModel& w) { w.ScanSurface = [](int32_t, int32_t) { return -40; }; });
    UseGridFile();
  }

  // Ctrl-U; the scan dialog gets ofsX typed into its probe offset X and Start pressed, and the
  // scan runs until its report was shown. The number of dialogs seen and the setup writes the
  // controller received.
  std::pair<int, size_t> ScanWithOffsetX(const char* ofsX, const TScriptedUi& ui) {
    int dialogs = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->objectName() != "447") continue;
        answer.stop();
        ++dialogs;
        EXPECT_EQ(w->windowTitle().toStdString(), "Workpiece surface scan by touch sensor");
        auto* edit = w->findChild<QLineEdit*>("1600");
        ASSERT_NE(edit, nullptr);
        edit->setText(ofsX);
        w->findChild<QPushButton*>(QString::number(IDYES))->click();
      }
    });
    answer.start(10);
    RunScanTask(ui);
    const size_t writes = Sim.With([](TSimModel& m) { return m.SetupWrites.size(); });
    return {dialogs, writes};
  }
};

// The scan's report, and nothing else, was shown.
void ExpectOnlyTheReport(const TScriptedUi& ui) {
  const std::vector<TScriptedUi::TShown> shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text.rfind("Workpiece surface scanning is done.", 0), 0u) << shown[0].Text;
}

TEST_F(MillStartWindow, UnchangedProbeOffsetsSendNoSetupWrite) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  EXPECT_EQ(ScanWithOffsetX("12.0", ui), (std::pair<int, size_t>{1, 0}));
  ExpectOnlyTheReport(ui);
}

TEST_F(MillStartWindow, AChangedProbeOffsetIsWrittenToTheControllerOnce) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  EXPECT_EQ(ScanWithOffsetX("12.5", ui), (std::pair<int, size_t>{1, 1}));
  EXPECT_EQ(XOptions.MillScanOfsX_Mkm, 12500);
  const int32_t written = Sim.With([](TSimModel& m) {
    return DeserializeSetupState(m.SetupWrites.back()).MillScanOfsX_Mkm;
  });
  EXPECT_EQ(written, 12500);
  ExpectOnlyTheReport(ui);
}

TEST_F(MillStartWindow, F9AwayFromTheZeroPointEndsWithTheMoveToIt) {
  TScriptedUi ui;
  XOptions.IsShowWarnMillWpz = 1;
  std::vector<std::string> seen;
  std::string toolLine;
  QTimer answer;
  // "Start milling": Start, and Cancel should it open again after the move; the warning that
  // the tool is away from the zero point: "Move to WP zero". Clicked from the event loop, so
  // that this timer answers the window the click opens too.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->property("answered").toBool()) return;
    const std::string name = w->objectName().toStdString();
    if (name != "447" && name != "453") return;
    w->setProperty("answered", true);
    seen.push_back(name);
    int button = 1250;
    if (name == "447") {
      const bool first = toolLine.empty();
      if (first) toolLine = w->findChild<QLabel*>("1585")->text().toStdString();
      button = first ? IDYES : IDCANCEL;
    }
    QTimer::singleShot(0, w->findChild<QPushButton*>(QString::number(button)), &QPushButton::click);
  });
  answer.start(10);
  // The zero point lies right of the tool and beyond it on the machine's Y, on the step grid a
  // zero point is kept on.
  const TWpz zero{4192, 3104, 0};
  WorkFrame().SetWPZ(zero);
  Frame->OnCommand(ID_WORK_START);
  auto moved = [this] {
    const TSimWorkModel m = Sim.WorkSnapshot();
    return !m.Runs.empty() && m.Runs.back().Kind == MCMD_MOVEPOS && m.Runs.back().Ended;
  };
  for (int i = 0; i < 6000 && !moved(); ++i) QTest::qWait(10);
  answer.stop();
  JoinWorkThread();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "447");
  EXPECT_EQ(seen[1], "453");
  // 192 steps left of the zero point; 104 steps below it on the machine show as a positive Y.
  ASSERT_EQ(WorkFrame().GetWZero(), zero);
  char expected[80];
  std::snprintf(expected, sizeof expected, " x = %.3lf, y = %.3lf, z = 0.000", StepsToMm(-192, 0),
                StepsToMm(104, 1));
  EXPECT_EQ(toolLine, expected);
  EXPECT_GT(StepsToMm(104, 1), 0.0);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_FALSE(machine.Runs.empty());
  const TSimCommandRun& move = machine.Runs.back();
  EXPECT_EQ(move.Kind, MCMD_MOVEPOS);
  EXPECT_EQ(move.End.X, zero.X);
  EXPECT_EQ(move.End.Y, zero.Y);
}

}  // namespace

// Continuing milling as the operator does it on Qt's offscreen platform, with the port on the
// simulated controller: "Start milling the selection..." from a line inside the toolpath takes
// the tool's position as the zero point, moves to the selection's first point at the plunge
// height, shows "Resume milling", and its Resume brings the tool down and mills from there to
// the end. "Continue work" after a stopped run does the same from where the run stopped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/work_state/work_capture_services.h"
#include "link/work_state/work_state.h"
#include "link/work_state/work_state_capture.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/machine_window_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/moves/coord_query.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_trace.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kMillPort = 9;
constexpr int32_t kPlungeMkm = 3000;

class ContinueMillWindow : public TMachineWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kMillPort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_MILL));
    TReliefRaster relief;
    relief.Lines = 20;
    relief.Width = 4000;
    relief.PointStep = 1000;
    relief.FeedXY = 6000;
    ASSERT_TRUE(WriteReliefRasterFile(relief, Path));
    ASSERT_NE(gDoc->OpenFile(Path, 0), 0);
    SetMachineOptions(kMillPort);
    XOptions.IsMillRetWZero = 0;
    XOptions.MillHZDown = kPlungeMkm;
    StartMachine([](TSimModel& m) {
      m.State.X = 4000;
      m.State.Y = 3104;
      m.State.Z = -6000;
    });
  }

  static bool TaskIdle() { return !TaskBusy() && !WorkFrame().IsContinueDlgOpen(); }

  // Presses Start in "Start milling" and Resume in "Resume milling" whenever they show; the
  // resume point the loaded record held when "Resume milling" showed, and what the machine had
  // run by then.
  void AnswerTheDialogs() {
    QObject::connect(&Answer, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->property("answered").toBool()) continue;
        const std::string name = w->objectName().toStdString();
        if (name != "447" && name != "449") continue;
        w->setProperty("answered", true);
        if (name == "449") {
          ++ResumeDialogs;
          if (const auto& ws = gWorkExec.WorkStateBuf)
            ResumePoint = {ws->StartPos[0], ws->StartPos[1], ws->StartPos[2]};
          KindsAtResume = Sim.WorkSnapshot().RunKinds();
        }
        const int button = name == "447" ? IDYES : 6;
        QTimer::singleShot(0, w->findChild<QPushButton*>(QString::number(button)),
                           &QPushButton::click);
      }
    });
    Answer.start(10);
  }

  const std::string Path = Home.Path + "/relief.tap";
  int ResumeDialogs = 0;
  std::array<int32_t, 3> ResumePoint{};
  std::vector<int> KindsAtResume;
};

TEST_F(ContinueMillWindow, StartMillingTheSelectionFromLineTenRunsTheToolpathFromThere) {
  TScriptedUi ui;
  // The start-up's first idle step has found no saved work.
  Frame->OnIdleStep();
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  const int lines = ToolpathServices().GetToolpathLineCount();
  ToolpathServices().SetToolpathSelRange(10, lines - 1);
  ASSERT_GT(gToolpath.SelFirstCmd, 0);
  const int32_t first = gToolpath.SelFirstCmd;
  AnswerTheDialogs();
  QTimer::singleShot(0, [this] { Frame->OnCommand(ID_START_MILLING_SELECTION); });
  ASSERT_TRUE(
      RunLoopUntil([this] { return ResumeDialogs > 0 && TaskIdle(); }, std::chrono::seconds(90)))
      << "the run did not end";
  JoinWorkThread();

  EXPECT_EQ(ResumeDialogs, 1);
  // The move to the resume point at the plunge height was all the machine had done when
  // "Resume milling" showed.
  EXPECT_EQ(KindsAtResume, std::vector<int>{MCMD_MOVEPOS});
  const TWpz zero = WorkFrame().GetWZero();
  EXPECT_EQ(zero.X, 4000) << "the tool's place became the zero point";
  EXPECT_EQ(zero.Y, 3104);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_MOVEPOS, MCMD_VECTOR}));
  const TSimCommandRun& plunge = machine.Runs[0];
  EXPECT_EQ(plunge.End.X, ResumePoint[0]);
  EXPECT_EQ(plunge.End.Y, ResumePoint[1]);
  EXPECT_EQ(plunge.End.Z, zero.Z + MkmToSteps(2, kPlungeMkm));
  const TSimCommandRun& down = machine.Runs[1];
  EXPECT_EQ(down.End.X, ResumePoint[0]);
  EXPECT_EQ(down.End.Y, ResumePoint[1]);
  EXPECT_EQ(down.End.Z, ResumePoint[2]);
  const TSimCommandRun& run = machine.Runs[2];
  EXPECT_TRUE(run.Ended);
  EXPECT_EQ(run.End.Err, OE_END);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // The resume point is the selection's first command's point from the new zero point.
  int32_t mkm[3] = {};
  ASSERT_TRUE(WorkCaptureServices().GetToolpathLinePos(first, mkm));
  EXPECT_EQ(ResumePoint[0], zero.X + MmToSteps(0, mkm[0] / 1000.0));
  EXPECT_EQ(ResumePoint[1], zero.Y - MmToSteps(1, mkm[1] / 1000.0));
  EXPECT_FALSE(gWorkExec.WorkStateBuf) << "a finished run keeps no state";
  EXPECT_TRUE(ui.Shown().empty());
}

// A milling run stopped at line 40 (its record as the stop keeps it), then "Continue work": no
// question on a machine that milling always counts as absolute, the reference run first, then
// the tool at the stop's point at the plunge height, and "Resume milling".
TEST_F(ContinueMillWindow, ContinueWorkAfterAStopMovesToThePausePointAndAsksToResume) {
  TScriptedUi ui;
  XOptions.IsShowWarnResumeContinue = 1;
  XOptions.IsEndSwOn = 1;
  Frame->OnIdleStep();
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  WorkFrame().SetWPZ(TWpz{4000, 3104, -6000});
  CopyWZeroToWorker();
  TWorkState stopped;
  PrepareWorkCtl(WS_START_TASK, stopped, 40);
  stopped.IsStopExit = 1;
  gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(stopped);
  const TWorkState kept = stopped;
  ASSERT_NE(kept.StartPos[1], 3104) << "the stop lies away from the zero point";
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();

  // "Resume milling" is looked at and cancelled.
  int resumeDialogs = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&resumeDialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "449" || !w->isVisible() || w->property("answered").toBool()) continue;
      w->setProperty("answered", true);
      ++resumeDialogs;
      QTimer::singleShot(0, w->findChild<QPushButton*>("2"), &QPushButton::click);
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [this] { Frame->OnCommand(ID_CONTINUE_WORK); });
  ASSERT_TRUE(RunLoopUntil([&resumeDialogs] { return resumeDialogs > 0 && TaskIdle(); },
                           std::chrono::seconds(60)));
  answer.stop();
  JoinWorkThread();

  EXPECT_TRUE(ui.Shown().empty()) << "no question in milling";
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.Runs.size(), runsBefore + 1);
  const TSimCommandRun& move = machine.Runs[runsBefore];
  EXPECT_EQ(move.Kind, MCMD_MOVEPOS);
  // After the reference run the move goes from the machine's zero to the stop's point at the
  // plunge height (the simulated machine ends a move that ran into every switch at its
  // reference point, so the move sent is read here).
  const TMovePos& sent = gWorkExec.MovePos;
  EXPECT_EQ(sent.Flags & (REF | POS), uint32_t{REF | POS}) << "the reference run first";
  EXPECT_EQ(sent.Flags & ~(REF | POS), uint32_t{ZWPZ | ZVAL | OUTZSW | SKIPASKGOREF});
  const TWpz zero = WorkFrame().GetWZero();
  EXPECT_EQ(sent.x, kept.StartPos[0]);
  EXPECT_EQ(sent.y, kept.StartPos[1]);
  EXPECT_EQ(sent.z, zero.Z + MkmToSteps(2, kPlungeMkm));
  EXPECT_EQ(resumeDialogs, 1);
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue) << "Cancel gave the continue up";
}

}  // namespace

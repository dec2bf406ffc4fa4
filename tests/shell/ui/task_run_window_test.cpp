// A whole engraving task run through the window as the operator runs it: F9 in the main frame,
// Start pressed in the start dialog, and the application's idle passes carrying the task on
// until it has ended. The controller is the simulated one on the port's pseudo-terminal; the
// chain it saw and the rows it took are checked against the trace. A job cut off mid-way is
// followed into the next start of the program in the same home, through the two work-state
// files it left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/com_ports.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/work_loop/work_state_steps.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/session_end.h"
#include "sim/sim_work_controller.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/trace_rows_check.h"

#include "shell/ui/task_run_fixture.h"

namespace {

class TaskRunWindow : public TTaskRunTest {};

TEST_F(TaskRunWindow, F9AndStartRunTheChainOnTheMachineThroughTheIdlePasses) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob();
  TLayer* layer = gLayers->GetLyrAt(-1);
  CIdleHook idle([&f] { f.OnIdleStep(); });

  // The operator presses Start in the start dialog as soon as it shows.
  int dialogs = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&dialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "195" || !w->isVisible()) continue;
      auto* start = w->findChild<QPushButton*>(QString::number(IDYES));
      ASSERT_NE(start, nullptr);
      ++dialogs;
      start->click();
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });

  // The task has started once the dialog was answered; then it runs to its end.
  for (int i = 0; i < 1000 && dialogs == 0; ++i) QTest::qWait(10);
  ASSERT_EQ(dialogs, 1) << "Start is asked once";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the task did not end";
  answer.stop();
  JoinWorkThread();
  EXPECT_EQ(dialogs, 1);

  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(),
            (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}));
  for (const TSimCommandRun& r : machine.Runs) {
    EXPECT_TRUE(r.Ended) << "command " << r.Kind;
    EXPECT_EQ(r.End.Err, OE_END) << "command " << r.Kind;
  }
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // Every row of the trace, once, in order, as the row builder packs it.
  const std::vector<int32_t> lines = CheckRows(layer, machine.Runs[2]);
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(lines, TraceLines());
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(TaskRunWindow, F9OpensTheStartDialogAndCancelMovesNothing) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob();
  CIdleHook idle([&f] { f.OnIdleStep(); });

  // The operator reads the dialog and cancels it.
  int dialogs = 0;
  std::string title, topLine;
  bool offsetGreyed = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "195" || !w->isVisible()) continue;
      ++dialogs;
      title = w->windowTitle().toStdString();
      if (auto* line = w->findChild<QLabel*>("1529")) topLine = line->text().toStdString();
      if (auto* offset = w->findChild<QLabel*>("1207")) offsetGreyed = !offset->isEnabled();
      auto* cancel = w->findChild<QPushButton*>(QString::number(IDCANCEL));
      ASSERT_NE(cancel, nullptr);
      cancel->click();
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });

  for (int i = 0; i < 1000 && dialogs == 0; ++i) QTest::qWait(10);
  ASSERT_EQ(dialogs, 1) << "the start dialog opens";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the start did not end";
  answer.stop();
  JoinWorkThread();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(title, "Move start, mm");
  EXPECT_EQ(topLine, "Start to engrave raster whole image.");
  EXPECT_TRUE(offsetGreyed) << "the picture lies at (0, 0)";
  // Whatever the start asked of the machine before the dialog, nothing moved it afterwards.
  for (int kind : Sim.WorkSnapshot().RunKinds()) {
    EXPECT_NE(kind, MCMD_MOVEPOS);
    EXPECT_NE(kind, MCMD_TOUCH);
    EXPECT_NE(kind, MCMD_ENGRAVE);
    EXPECT_NE(kind, MCMD_VECTOR);
  }
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], INT_MAX);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(TaskRunWindow, NoToTheGapQuestionAtTheStartEndsTheTaskBeforeEngraving) {
  CMainFrame& f = OpenImpactJob();
  // Automatic clearance off and its warning on: the gap is set by hand once the head stands at
  // the start.
  XOptions.IsSetAutoClrn = 0;
  XOptions.IsShowWarnNoAutoClrnce = 1;
  CIdleHook idle([&f] { f.OnIdleStep(); });

  // The operator presses Start, then No in the warning, reading what the machine has done by
  // then.
  int starts = 0, warnings = 0;
  QString warningText;
  std::vector<int> runsAtWarning;
  bool moveEndedAtWarning = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (w->objectName() == "195") {
        ++starts;
        w->findChild<QPushButton*>(QString::number(IDYES))->click();
      } else if (w->objectName() == "331") {
        ++warnings;
        const TSimWorkModel machine = Sim.WorkSnapshot();
        runsAtWarning = machine.RunKinds();
        moveEndedAtWarning = !machine.Runs.empty() && machine.Runs.back().Ended;
        warningText = w->findChild<QLabel*>("1506")->text();
        w->findChild<QPushButton*>(QString::number(IDNO))->click();
      }
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });

  // The task starts once Start was pressed; the idle passes carry it to the warning and on.
  for (int i = 0; i < 1000 && starts == 0; ++i) QTest::qWait(10);
  ASSERT_EQ(starts, 1) << "Start is asked once";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the task did not end";
  answer.stop();
  JoinWorkThread();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(warningText.startsWith("Autoclearance is off. Set working gap manually"));
  EXPECT_EQ(runsAtWarning, std::vector<int>{MCMD_MOVEPOS});
  EXPECT_TRUE(moveEndedAtWarning);
  const std::vector<int> runs = Sim.WorkSnapshot().RunKinds();
  EXPECT_EQ(std::count(runs.begin(), runs.end(), MCMD_ENGRAVE), 0);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), MCMD_TOUCH), 0);
  EXPECT_EQ(XOptions.IsShowWarnNoAutoClrnce, 1);
}

// The end of the desktop session (SIGTERM) while a raster job runs: the job is asked to pause,
// and once the controller has paused it the job's controller is stopped, the job saved for the
// next start, and the window closes in order with its configuration.
TEST_F(TaskRunWindow, TheEndOfTheSessionPausesARunningRasterJobSavesItAndClosesInOrder) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob(400);
  CIdleHook idle([&f] { f.OnIdleStep(); });
  CSessionEnd session;
  QObject::connect(&session, &CSessionEnd::EndRequested, &f, &CMainFrame::EndSession);
  // The controller answers in its work state now and then, where it takes the PC's pause.
  Sim.WithWork([](TSimWorkModel& m) { m.WorkEvery = 2; });
  std::filesystem::remove(GetDataPath("cfg122a1.kwv"));

  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "195" && w->isVisible())
        w->findChild<QPushButton*>(QString::number(IDYES))->click();
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  const auto engraving = [this] {
    const TSimWorkModel m = Sim.WorkSnapshot();
    return m.Runs.size() == 3 && m.Runs[2].Actions.size() >= 4;
  };
  ASSERT_TRUE(RunLoopUntil(engraving, std::chrono::seconds(60))) << "the engraving did not start";
  answer.stop();
  // The session ends while the controller reports its work state.
  ASSERT_TRUE(HoldWorkStateForThePause()) << "no work state came";

  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(RunLoopUntil([&f] { return !f.isVisible(); }, std::chrono::seconds(60)));
  EXPECT_FALSE(IsWorkThreadBusy(true, false));
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  EXPECT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}));
  EXPECT_TRUE(std::any_of(machine.ControlWords.begin(), machine.ControlWords.end(),
                          [](uint32_t word) { return (word & MTH_PAUSE_REQ) != 0; }))
      << "the PC's pause reached the controller";
  EXPECT_LT(machine.Runs[2].Rows().size(), 400u) << "stopped mid-way";
  ASSERT_FALSE(machine.Runs[2].Actions.empty());
  EXPECT_EQ(machine.Runs[2].Actions.back().Act, ACT_NULL)
      << "a row went out after the pause, just before the stop";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SHUTDOWN);
  EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag);
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_TRUE(ui.Shown().empty());
}

// The end of the desktop session (SIGTERM) while the controller holds a raster job paused: the
// job's controller is stopped, the job saved for the next start, and the window closes in order
// with its configuration.
TEST_F(TaskRunWindow, TheEndOfTheSessionWhileARasterJobIsPausedSavesItAndClosesInOrder) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob();
  CIdleHook idle([&f] { f.OnIdleStep(); });
  CSessionEnd session;
  QObject::connect(&session, &CSessionEnd::EndRequested, &f, &CMainFrame::EndSession);
  // The controller pauses by itself after its third frame (a cooling pause, say).
  Sim.WithWork([](TSimWorkModel& m) {
    m.FaultKind = MCMD_ENGRAVE;
    m.Faults.PauseAfter = 3;
  });
  std::filesystem::remove(GetDataPath("cfg122a1.kwv"));

  int dialogs = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&dialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "195" || !w->isVisible()) continue;
      ++dialogs;
      w->findChild<QPushButton*>(QString::number(IDYES))->click();
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  ASSERT_TRUE(RunLoopUntil([&f] { return f.IsPauseDialogOpen(); }, std::chrono::seconds(60)));
  ASSERT_TRUE(f.IsPauseDialogOpen()) << "the job did not pause";
  answer.stop();
  const uint32_t savesBefore = gWorkExec.WorkStateSaveCount;
  const size_t rowsAtPause = Sim.WorkSnapshot().Runs.at(2).Rows().size();

  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(RunLoopUntil([&f] { return !f.isVisible(); }, std::chrono::seconds(60)));
  EXPECT_FALSE(IsWorkThreadBusy(true, false));
  JoinWorkThread();

  EXPECT_EQ(dialogs, 1);
  // Stopped at Save & Exit's request, not by the Stop that follows a thread that never answers.
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SHUTDOWN);
  EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag);
  // The engraving was the last command: stopped mid-way, no return move.
  const TSimWorkModel machine = Sim.WorkSnapshot();
  EXPECT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}));
  ASSERT_FALSE(machine.Runs[2].Actions.empty());
  EXPECT_EQ(machine.Runs[2].Actions.back().Act, ACT_NULL)
      << "a row went out to the paused controller, just before the stop";
  EXPECT_EQ(machine.Runs[2].Rows().size(), rowsAtPause) << "no row after the pause";
  EXPECT_GT(gWorkExec.WorkStateSaveCount, savesBefore);
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_TRUE(ui.Shown().empty());
}

// The end of the desktop session in the middle of a raster job, then the next start in the same
// home: the job is saved as a Save & Exit record, and the next start puts the picture back with
// its layer current, the workpiece and the zero point as saved, and asks for the resume dialog.
TEST_F(TaskRunWindow, AJobSavedAtTheEndOfTheSessionComesBackAtTheNextStart) {
  CMainFrame& f = OpenPictureJob(400);
  const int slot = gLayers->CurSlot;
  {
    TScriptedUi ui;
    CIdleHook idle([&f] { f.OnIdleStep(); });
    CSessionEnd session;
    QObject::connect(&session, &CSessionEnd::EndRequested, &f, &CMainFrame::EndSession);
    Sim.WithWork([](TSimWorkModel& m) { m.WorkEvery = 2; });
    PressStartWhenAsked();
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    const auto engraving = [this] {
      const TSimWorkModel m = Sim.WorkSnapshot();
      return m.Runs.size() == 3 && m.Runs[2].Actions.size() >= 4 &&
             gWorkExec.WorkStateSaveCount >= 1;
    };
    ASSERT_TRUE(RunLoopUntil(engraving, std::chrono::seconds(60))) << "the engraving did not start";
    StartAnswer.stop();

    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(RunLoopUntil([&f] { return !f.isVisible(); }, std::chrono::seconds(60)));
    JoinWorkThread();
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SHUTDOWN);
    EXPECT_LT(Sim.WorkSnapshot().Runs[2].Rows().size(), 400u) << "stopped mid-way";
    EXPECT_TRUE(ui.Shown().empty());
  }
  const int32_t savedX = gLayers->GetLyr(slot).X, savedY = gLayers->GetLyr(slot).Y;
  const TWpz zero = f.GetWZero();
  const TStoneInfo stone = gDoc->Stone;

  // One of the two files holds the Save & Exit record, the other the last running save.
  TSavedJob exitRecord;
  for (int i : {0, 1}) {
    SCOPED_TRACE(kWorkStateFiles[i]);
    const TSavedJob job = ReadSaved(i);
    ASSERT_EQ(job.Bytes.size(), kWorkStateFileSize);
    if (job.At(kAtSaveExit) == 1) exitRecord = job;
  }
  ASSERT_FALSE(exitRecord.Bytes.empty()) << "no Save & Exit record";
  EXPECT_EQ(exitRecord.At(kAtMode), MD_ENGRAVE);
  EXPECT_EQ(exitRecord.At(kAtCommand), MCMD_ENGRAVE);
  EXPECT_EQ(exitRecord.At(kAtTrace), TR_BMP);
  EXPECT_EQ(exitRecord.At(kAtStopExit), 0);
  EXPECT_EQ(exitRecord.Picture(), Picture);
  EXPECT_EQ(exitRecord.At(kAtSlot), slot);
  const int32_t frame = exitRecord.At(kAtFrame);
  EXPECT_GT(frame, 0);
  EXPECT_LT(frame, exitRecord.At(kAtFrameCount) - 1) << "the job stood in the middle";
  EXPECT_EQ((TWpz{exitRecord.At(kAtWZero), exitRecord.At(kAtWZero + 4), exitRecord.At(kAtWZero + 8)}),
            zero);

  // Message boxes are scripted once the new window has installed its services.
  CMainFrame& next = StartAgain();
  TScriptedUi ui;
  EXPECT_TRUE(gDoc->GetPathName().empty());
  next.OnIdleStep();
  EXPECT_TRUE(ui.Shown().empty()) << "a job saved on purpose is not asked about";
  EXPECT_EQ(gDoc->GetPathName(), Picture);
  ASSERT_NE(gLayers, nullptr);
  EXPECT_EQ(gLayers->CurSlot, slot);
  EXPECT_EQ(gLayers->GetLyr(slot).SrcPath, Picture);
  EXPECT_EQ(gLayers->GetLyr(slot).X, savedX);
  EXPECT_EQ(gLayers->GetLyr(slot).Y, savedY);
  EXPECT_EQ(gDoc->Stone, stone);
  EXPECT_EQ(next.GetWZero(), zero);
  EXPECT_TRUE(next.IsResumeDialogOpen()) << "the resume dialog offers the job";
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsSaveExit, 1);
  EXPECT_EQ(gWorkExec.WorkStateBuf->StartFrame, frame);
}

// A crash in the middle of a raster job leaves the two files as the running saves wrote them
// (the test copies them while the job runs, and puts them back once the job has ended). The
// next start asks question 111; No keeps the job only as a stopped record in file 0 and the
// start after asks nothing; Yes applies the better record, keeps both files and goes on with
// the job.
TEST_F(TaskRunWindow, AJobLostInACrashIsOfferedAtTheNextStartAndTheAnswersKeepItAsTheySay) {
  CMainFrame& f = OpenPictureJob(400);
  const int slot = gLayers->CurSlot;
  std::map<int, std::vector<uint8_t>> left;
  {
    TScriptedUi ui;
    CIdleHook idle([&f] { f.OnIdleStep(); });
    PressStartWhenAsked();
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    // Saves are made in the idle passes, between the loops that poll here: a copy is whole.
    ASSERT_TRUE(
        RunLoopUntil([] { return gWorkExec.WorkStateSaveCount >= 2; }, std::chrono::seconds(60)))
        << "no two frames were saved";
    StartAnswer.stop();
    for (int i : {0, 1}) left[i] = ReadSaved(i).Bytes;
    gWorkThread.Flags.StopWorkFlag = true;
    ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not stop";
    JoinWorkThread();
  }
  for (int i : {0, 1}) ASSERT_EQ(left[i].size(), kWorkStateFileSize) << kWorkStateFiles[i];
  const TSavedJob file0{left[0]}, file1{left[1]};
  for (const TSavedJob& job : {file0, file1}) {
    EXPECT_EQ(job.At(kAtSaveExit), 0);
    EXPECT_EQ(job.At(kAtStopExit), 0);
    EXPECT_EQ(job.Picture(), Picture);
  }
  // The later frame wins; equal frames give file 1.
  const int32_t better = std::max(file0.At(kAtFrame), file1.At(kAtFrame));
  const auto putBackAsLeft = [&left] {
    for (int i : {0, 1}) {
      std::filesystem::remove(DataPath(kWorkStateFiles[i]));
      std::ofstream(DataPath(kWorkStateFiles[i]), std::ios::binary)
          .write(reinterpret_cast<const char*>(left[i].data()),
                 static_cast<std::streamsize>(left[i].size()));
    }
  };
  const auto expectQuestion111 = [](const TScriptedUi& ui) {
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Unexpected program stop occured. Do you want to continue now?");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_EQ(ui.Shown()[0].Flags, unsigned{MB_YESNO | MB_ICONWARNING});
  };

  {
    SCOPED_TRACE("No");
    putBackAsLeft();
    CMainFrame& next = StartAgain();
    TScriptedUi ui;
    ui.Answer(IDNO);
    next.OnIdleStep();
    expectQuestion111(ui);
    EXPECT_TRUE(gDoc->GetPathName().empty()) << "nothing is put back";
    EXPECT_FALSE(Exists(kWorkStateFiles[1]));
    const TSavedJob kept = ReadSaved(0);
    ASSERT_EQ(kept.Bytes.size(), kWorkStateFileSize);
    EXPECT_EQ(kept.At(kAtStopExit), 1);
    EXPECT_EQ(kept.At(kAtSaveExit), 0);
    EXPECT_EQ(kept.At(kAtFrame), better);
    EXPECT_EQ(kept.Picture(), Picture);
  }
  {
    SCOPED_TRACE("the start after No");
    const std::vector<uint8_t> kept = ReadSaved(0).Bytes;
    CMainFrame& next = StartAgain();
    TScriptedUi ui;
    next.OnIdleStep();
    EXPECT_TRUE(ui.Shown().empty()) << "a stopped job is not asked about";
    EXPECT_FALSE(next.IsResumeDialogOpen());
    EXPECT_TRUE(gDoc->GetPathName().empty());
    ASSERT_TRUE(gWorkExec.WorkStateBuf) << "the Continue command can still take it up";
    EXPECT_EQ(gWorkExec.WorkStateBuf->IsStopExit, 1);
    EXPECT_EQ(ReadSaved(0).Bytes, kept);
    EXPECT_FALSE(Exists(kWorkStateFiles[1]));
  }
  {
    SCOPED_TRACE("Yes");
    putBackAsLeft();
    CMainFrame& next = StartAgain();
    // The continue goes on with the job on the machine of the last run.
    XOptions.MxPort = kPort;
    TScriptedUi ui;
    ui.Answer(IDYES);
    ui.Answer(IDYES);
    next.OnIdleStep();
    // Question 111, then 497 on this machine without absolute coordinates.
    ASSERT_EQ(ui.Shown().size(), 2u);
    EXPECT_EQ(ui.Shown()[0].Text, "Unexpected program stop occured. Do you want to continue now?");
    EXPECT_EQ(ui.Shown()[1].Text, LoadStr(497));
    EXPECT_EQ(gDoc->GetPathName(), Picture) << "the continue put the picture back";
    ASSERT_NE(gLayers, nullptr);
    EXPECT_EQ(gLayers->CurSlot, slot);
    ASSERT_TRUE(gWorkExec.WorkStateBuf);
    EXPECT_EQ(gWorkExec.WorkStateBuf->StartFrame, better);
    EXPECT_TRUE(gWorkThread.Command.IsResume_Continue) << "the job goes on";
    EXPECT_TRUE(TaskBusy()) << "its first command has started";
    EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
    EXPECT_EQ(ReadSaved(0).Bytes, left[0]) << "the record is kept";
    EXPECT_EQ(ReadSaved(1).Bytes, left[1]);
  }
}

}  // namespace

namespace {

// A raster job of the picture file stopped mid-way by the operator, its state kept for "Continue
// work"; then Save/Exit, Continue work and the start after a refused continue, through the window.
class ContinueRasterWindow : public TaskRunWindow {
 protected:
  // F9 and Start; once a few frames were saved the job is stopped. The frame the kept record
  // continues from.
  int32_t StopMidWay(CMainFrame& f) {
    PressStartWhenAsked();
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    const auto saved = [] { return gWorkExec.WorkStateSaveCount >= 3; };
    EXPECT_TRUE(RunLoopUntil(saved, std::chrono::seconds(60))) << "no frames were saved";
    StartAnswer.stop();
    gWorkThread.Flags.StopWorkFlag = true;
    EXPECT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not stop";
    JoinWorkThread();
    return gWorkExec.WorkStateBuf ? gWorkExec.WorkStateBuf->StartFrame : -1;
  }
  // The window's command once the window enables it.
  static bool Enabled(CMainFrame& f, int id) { return f.CommandUi(id, f.CommandState()).Enabled; }
};

TEST_F(ContinueRasterWindow, SaveExitPausesARunningRasterJobSavesItAndCloses) {
  CMainFrame& f = OpenPictureJob(400);
  // Message boxes are scripted once the window has installed its services.
  TScriptedUi ui;
  CIdleHook idle([&f] { f.OnIdleStep(); });
  // The controller answers in its work state now and then, where it takes the PC's pause.
  Sim.WithWork([](TSimWorkModel& m) { m.WorkEvery = 2; });
  EXPECT_FALSE(Enabled(f, ID_WORK_SAVE_EXIT)) << "no work runs";
  PressStartWhenAsked();
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  const auto engraving = [this] {
    const TSimWorkModel m = Sim.WorkSnapshot();
    return m.Runs.size() == 3 && m.Runs[2].Actions.size() >= 4;
  };
  ASSERT_TRUE(RunLoopUntil(engraving, std::chrono::seconds(60))) << "the engraving did not start";
  StartAnswer.stop();
  ASSERT_TRUE(
      RunLoopUntil([&f] { return Enabled(f, ID_WORK_SAVE_EXIT); }, std::chrono::seconds(10)));
  // Save & Exit comes while the controller reports its work state.
  ASSERT_TRUE(HoldWorkStateForThePause()) << "no work state came";

  f.OnCommand(ID_WORK_SAVE_EXIT);
  EXPECT_TRUE(RunLoopUntil([&f] { return !f.isVisible(); }, std::chrono::seconds(60)));
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  EXPECT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}));
  EXPECT_TRUE(std::any_of(machine.ControlWords.begin(), machine.ControlWords.end(),
                          [](uint32_t word) { return (word & MTH_PAUSE_REQ) != 0; }))
      << "the PC's pause reached the controller";
  EXPECT_LT(machine.Runs[2].Rows().size(), 400u) << "stopped mid-way";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SHUTDOWN);
  int saveExit = 0;
  for (int i : {0, 1}) {
    const TSavedJob job = ReadSaved(i);
    if (job.At(kAtSaveExit) == 1) {
      ++saveExit;
      EXPECT_EQ(job.Picture(), Picture);
      EXPECT_EQ(job.At(kAtTrace), TR_BMP);
    }
  }
  EXPECT_EQ(saveExit, 1) << "one Save & Exit record";
  EXPECT_TRUE(ui.Shown().empty());
}

// "Continue work" after the stop: question 497 on this machine without absolute coordinates,
// then the normal start from the saved frame without the start dialog and, once the gap is set
// there, "Continue working"; the rows from there on are the trace's.
TEST_F(ContinueRasterWindow, ContinueWorkGoesOnFromTheSavedFrameThroughTheNormalStart) {
  CMainFrame& f = OpenPictureJob(60);
  // Message boxes are scripted once the window has installed its services.
  TScriptedUi ui;
  TLayer* layer = gLayers->GetLyrAt(-1);
  CIdleHook idle([&f] { f.OnIdleStep(); });
  const int32_t saved = StopMidWay(f);
  ASSERT_GT(saved, 1);
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();
  ASSERT_TRUE(Enabled(f, ID_CONTINUE_WORK));

  XOptions.IsShowWarnResumeContinue = 1;
  ui.Answer(IDYES);
  // No start dialog should show (Cancel, were it to); once the head stands at the saved frame
  // with its gap set, "Continue working" asks to check it, and its Continue engraves.
  int startDialogs = 0, continueDialogs = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&startDialogs, &continueDialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->property("answered").toBool()) continue;
      const QString name = w->objectName();
      if (name != "195" && name != "222") continue;
      w->setProperty("answered", true);
      ++(name == "195" ? startDialogs : continueDialogs);
      const int button = name == "195" ? IDCANCEL : 6;
      QTimer::singleShot(0, w->findChild<QPushButton*>(QString::number(button)),
                         &QPushButton::click);
    }
  });
  watch.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_CONTINUE_WORK); });
  ASSERT_TRUE(RunLoopUntil(
      [&continueDialogs] {
        return continueDialogs > 0 && !TaskBusy() && !WorkFrame().IsContinueDlgOpen();
      },
      std::chrono::seconds(90)))
      << "the continued job did not end";
  watch.stop();
  JoinWorkThread();

  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(497));
  EXPECT_EQ(startDialogs, 0) << "a continue asks no start dialog";
  EXPECT_EQ(continueDialogs, 1);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  const std::vector<int> all = machine.RunKinds();
  const std::vector<int> kinds(all.begin() + static_cast<long>(runsBefore), all.end());
  ASSERT_EQ(kinds, (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}));
  const std::vector<int32_t> lines = CheckRows(layer, machine.Runs[runsBefore + 2]);
  ASSERT_FALSE(lines.empty());
  EXPECT_GE(lines.front(), saved) << "not from the beginning";
  const std::vector<int32_t> trace = TraceLines();
  const auto from = std::find(trace.begin(), trace.end(), lines.front());
  const std::vector<int32_t> rest(from, trace.end());
  EXPECT_EQ(lines, rest) << "every row from the saved frame on, once, in order";
  EXPECT_LE(lines.front() - saved, 2) << "the next line from the saved frame";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_FALSE(gWorkExec.WorkStateBuf) << "a finished job keeps no state";
}

// A refused continue (the coordinates mode changed since the stop) shows 835 under its caption
// and leaves no continue behind: F9 then asks the start dialog and engraves from the first line.
TEST_F(ContinueRasterWindow, ARefusedContinueLeavesTheNextF9AFreshStart) {
  CMainFrame& f = OpenPictureJob(60);
  // Message boxes are scripted once the window has installed its services.
  TScriptedUi ui;
  TLayer* layer = gLayers->GetLyrAt(-1);
  CIdleHook idle([&f] { f.OnIdleStep(); });
  ASSERT_GT(StopMidWay(f), 1);
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();

  XOptions.IsAbsCoords = 1;
  ui.Answer(IDOK);
  f.OnCommand(ID_CONTINUE_WORK);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Absolute coordinates mode is changed");
  EXPECT_EQ(ui.Shown()[0].Caption, "Work state info error");
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_FALSE(TaskBusy());
  EXPECT_EQ(Sim.WorkSnapshot().Runs.size(), runsBefore) << "nothing was sent";

  XOptions.IsAbsCoords = 0;
  int startDialogs = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&startDialogs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "195" && w->isVisible()) {
        ++startDialogs;
        w->findChild<QPushButton*>(QString::number(IDYES))->click();
      }
    }
  });
  answer.start(10);
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  ASSERT_TRUE(RunLoopUntil([&startDialogs] { return startDialogs > 0; }, std::chrono::seconds(60)));
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  answer.stop();
  JoinWorkThread();
  EXPECT_EQ(startDialogs, 1);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_GE(machine.Runs.size(), runsBefore + 3);
  const TSimCommandRun& engraving = machine.Runs[runsBefore + 2];
  ASSERT_EQ(engraving.Kind, MCMD_ENGRAVE);
  EXPECT_EQ(CheckRows(layer, engraving), TraceLines()) << "the whole picture from its first line";
  EXPECT_EQ(ui.Shown().size(), 1u);
}

}  // namespace

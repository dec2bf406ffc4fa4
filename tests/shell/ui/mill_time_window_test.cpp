// The milling time as the operator sees it on Qt's offscreen platform, with the port on the
// simulated controller: the override turned at the machine while a toolpath mills becomes the
// program's, and the time still to mill is estimated again from the frame the machine is at;
// the times run on the bar while a job mills, and the program's own time stands there again on
// the idle ticks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/machine_window_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"
#include "views/ui/info_bar.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/moves/move_trace.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kMillTimePort = 10;

class MillTimeWindow : public TMachineWindowTest {
 protected:
  void SetUp() override {
    // What an earlier test's work left (an endless-run switch, folded time) is not this one's.
    ResetWorkExec();
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kMillTimePort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_MILL));
    TReliefRaster relief;
    relief.Lines = 40;
    relief.Width = 4000;
    relief.PointStep = 1000;
    relief.FeedXY = 600;
    ASSERT_TRUE(WriteReliefRasterFile(relief, Path));
    ASSERT_NE(gDoc->OpenFile(Path, 0), 0);
    SetMachineOptions(kMillTimePort);
    XOptions.IsMillRetWZero = 0;
    XOptions.MillVOvrPercent = 100;
    StartMachine();
  }
  void TearDown() override {
    TMachineWindowTest::TearDown();
    ResetWorkExec();
  }

  std::string BarText(const char* id) const {
    const QLabel* label = Frame->findChild<QLabel*>(id);
    return label ? label->text().toStdString() : std::string();
  }
  // The total field's text for a time: a started minute counts whole.
  static std::string TotalText(int64_t ms) {
    int64_t seconds = ms / 1000;
    int64_t minutes = seconds / 60 + (seconds % 60 > 0 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
  }

  const std::string Path = Home.Path + "/relief.tap";
};

TEST_F(MillTimeWindow, TheOverrideTurnedAtTheMachineShortensTheTimeStillToMill) {
  TScriptedUi ui;
  Frame->OnIdleStep();
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  XOptions.MillVOvrPercent = 200;
  int64_t wholeAtDouble = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, wholeAtDouble), 1);
  XOptions.MillVOvrPercent = 100;
  int64_t whole = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, whole), 1);
  ASSERT_LT(wholeAtDouble, whole);

  // The operator turns the override to 200 % once the first block is milling, and the
  // controller holds the job there until the test has looked.
  Sim.WithWork([](TSimWorkModel& m) {
    m.MachineOvr = 200;
    m.HoldWork = true;
  });
  PressStart();
  QTimer::singleShot(0, [this] { Frame->OnCommand(ID_WORK_START); });
  ASSERT_TRUE(
      RunLoopUntil([] { return XOptions.MillVOvrPercent == 200; }, std::chrono::seconds(60)))
      << "the override did not arrive";
  EXPECT_TRUE(IsWorkRunning(false));
  TWorkStatus status = gWorkThread.GetWorkStatus();
  MxPosToDsp(status);
  const int32_t frame = status.Dsp.Index;
  ASSERT_GT(frame, 1) << "the first block was taken";
  ASSERT_LT(frame, gToolpath.CmdCount() - 2);
  // The rest from the machine's frame at twice the speed.
  int64_t rest = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(frame + 1, -1, rest), 1);
  EXPECT_EQ(gToolpath.TimeMs, rest);
  EXPECT_LT(gToolpath.TimeMs, wholeAtDouble);

  Sim.WithWork([](TSimWorkModel& m) { m.HoldWork = false; });
  ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy(); }, std::chrono::seconds(60)))
      << "the run did not end";
  JoinWorkThread();
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // Once it has ended, the time is the whole program's at the new override.
  EXPECT_EQ(gToolpath.TimeMs, wholeAtDouble);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(MillTimeWindow, TheTimesRunWhileMillingAndTheProgramsTimeStandsOnIdleTicks) {
  TScriptedUi ui;
  Frame->OnIdleStep();
  CIdleHook idle([this] { Frame->OnIdleStep(); });
  int64_t whole = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, whole), 1);
  // An idle tick shows the program's time, whatever the field held.
  auto* bar = qobject_cast<CKweltDlgBar*>(Frame->GetInfoBar());
  ASSERT_NE(bar, nullptr);
  bar->SetInfoText(IDC_INFO_TOTAL_HM, "");
  Frame->OnTimer102();
  EXPECT_EQ(BarText("1036"), TotalText(whole));

  // The controller holds the job once its first block mills, reporting the override in force:
  // the running job's ticks show the time it has taken.
  Sim.WithWork([](TSimWorkModel& m) {
    m.MachineOvr = 100;
    m.HoldWork = true;
  });
  // An hour an earlier task folded in when its override changed is none of this job's time.
  gWorkExec.WorkTimeAccumMs = 3600000;
  PressStart();
  QTimer::singleShot(0, [this] { Frame->OnCommand(ID_WORK_START); });
  ASSERT_TRUE(RunLoopUntil(
      [this] {
        return IsWorkRunning(false) && !BarText("1026").empty() &&
               BarText("1020") + BarText("1026") != "00 : 00 :00";
      },
      std::chrono::seconds(60)))
      << "no time ran";
  EXPECT_TRUE(IsWorkRunning(false));
  EXPECT_EQ(BarText("1020"), "00 : 00 :");
  EXPECT_FALSE(BarText("1023").empty());

  Sim.WithWork([](TSimWorkModel& m) { m.HoldWork = false; });
  ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy(); }, std::chrono::seconds(60)))
      << "the run did not end";
  JoinWorkThread();
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  Frame->OnTimer102();
  EXPECT_EQ(BarText("1036"), TotalText(whole));
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace

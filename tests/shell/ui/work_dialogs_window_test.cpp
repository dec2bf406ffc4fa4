// The dialogs of running work as the operator meets them in the window: an engraving task run
// with F9 on the simulated controller, which pauses with its reasons, falls silent and comes
// back, or keeps its remote keypad out of the main menu. What each idle pass left on the screen
// is noted right after the pass, so that no box is missed however briefly it stood.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/qt_work_frame.h"
#include "sim/sim_work_controller.h"
#include "support/com_port_file.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/thread/trace_thread_test_env.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/monitor/work_boxes.h"
#include "work/trace_rows_check.h"
#include "work/ui/esc_remote_dlg.h"
#include "work/ui/pause_dlg.h"
#include "work/ui/rs_error_dlg.h"

// A namespace of its own: the window tests compile together.
namespace work_dialogs_window {

constexpr int kPort = 3;
constexpr int32_t kSurfaceZ = -900;
constexpr int kRows = 12;
constexpr int32_t kClearanceMkm = 2500;
// The engraving frame after which the controller pauses or falls silent.
constexpr int32_t kFaultFrame = 3;

QString LabelText(QWidget* dialog, int id) {
  auto* label = dialog->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QString();
}

bool Shows(QWidget* dialog, int id) {
  auto* widget = dialog->findChild<QWidget*>(QString::number(id));
  return widget && widget->isVisible();
}

class WorkDialogsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gWorkThread.Reset();
    InitMxUsb();
    PointComPort(kPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = 5000;
      m.State.Y = 3000;
      m.State.Z = -200;
    });
  }
  void TearDown() override {
    Sim.With([](TSimModel& m) {
      m.Silent = false;
      m.KeypadAwayStarts = 0;
    });
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    EndTraceThread();
    Idle.reset();
    Frame.reset();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gRecentDocs = TRecentDocs();
  }

  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopUntil([] { return !TaskBusy(); }, limit);
  }

  // The window in impact engraving with a grey dot picture opened from its file, whose
  // material sets the clearance, and the machine on COM3: the controller, run as one machine
  // whose engraving meets the faults.
  CMainFrame& OpenJob(const TSimFrameFaults& faults = {}) {
    Frame = std::make_unique<CMainFrame>();
    CMainFrame& f = *Frame;
    f.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsRepeatPass = 0;
    XOptions.IsReturnFinish = 1;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kPort;
    EXPECT_TRUE(WritePicture(Picture, 40, kRows, [](int c, int r) { return DotPattern(c, r); }));
    // The working layouts of the recent list are named from the state file, as at start.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
    EXPECT_NE(gDoc->OpenFile(Picture, 0), 0);
    TMaterial& m = gLayers->GetLyr(gLayers->CurSlot).Material;
    m.MtMode = MT_DOT;
    m.CpStep = 1600;
    m.V = 3000;
    m.F = 1000;
    m.ZClrnce = kClearanceMkm;
    m.AC_A.MakeTable();
    gLayers->ModifiedMask = 0;
    f.show();
    Sim.StartMachine(faults, MCMD_ENGRAVE);
    Sim.WithWork([](TSimWorkModel& w) { w.SurfaceZ = kSurfaceZ; });
    Idle = std::make_unique<CIdleHook>([this] {
      Frame->OnIdleStep();
      NoteBoxes();
    });
    return f;
  }

  // F9, and Start pressed in the start dialog whenever it shows, until the task runs.
  void StartJob(CMainFrame& f) {
    QObject::connect(&StartAnswer, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "195" && w->isVisible())
          w->findChild<QPushButton*>(QString::number(IDYES))->click();
      }
    });
    StartAnswer.start(10);
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    EXPECT_TRUE(RunLoopUntil([] { return TaskBusy(); }, std::chrono::seconds(60)))
        << "the task did not start";
  }

  CQtWorkFrame& Work() { return static_cast<CQtWorkFrame&>(WorkFrame()); }

  // After each idle pass: the message box's text when it changed, each pause dialog once, and
  // how many visible message boxes stood together at most.
  void NoteBoxes() {
    if (CDlgEscRemote* box = Work().EscRemoteDlg()) {
      const std::string text = LabelText(box, 1212).toStdString();
      if (BoxTexts.empty() || BoxTexts.back() != text) BoxTexts.push_back(text);
    } else if (!BoxTexts.empty() && !BoxTexts.back().empty()) {
      BoxTexts.push_back("");
    }
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      boxes += w->objectName() == "203" && w->isVisible() ? 1 : 0;
    MostBoxes = std::max(MostBoxes, boxes);
    if (Work().PauseDlg() && Work().PauseDlg() != LastPause) {
      LastPause = Work().PauseDlg();
      ++PausesOpened;
    }
  }

  // The rows the engraving took are every row of the trace, once, in order.
  void ExpectWholeEngraving() {
    const TSimWorkModel machine = Sim.WorkSnapshot();
    ASSERT_EQ(machine.RunKinds(),
              (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}));
    for (const TSimCommandRun& r : machine.Runs) EXPECT_TRUE(r.Ended) << r.Kind;
    EXPECT_EQ(CheckRows(gLayers->GetLyrAt(-1), machine.Runs[2]), TraceLines());
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  }

  std::string Picture = Home.Path + "/dots.bmp";
  QTimer StartAnswer;
  // Four times real speed: the line holds the clock while bytes are under way, so the link's
  // time-outs run only while the controller lets time pass on purpose.
  TScaledClock Clock{4};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  std::unique_ptr<CIdleHook> Idle;
  std::vector<std::string> BoxTexts;
  int MostBoxes = 0;
  CDlgPause* LastPause = nullptr;
  int PausesOpened = 0;
};

TEST_F(WorkDialogsWindow, APauseShowsItsReasonAndContinueRunsTheJobOn) {
  struct TCase {
    const char* What;
    int32_t Reasons;
    int LaserType;
    std::string Hint;  // text 1088, empty when hidden
  };
  const TCase cases[] = {
      {"a plain pause", 0, 0, "Now you can press:"},
      {"an overheated diode laser", 0x40, 1, LoadStr(1312)},
      {"a failed water pump", 0x40, 0, LoadStr(1148)},
      {"the laser sensor out of range", 0x100, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedUi ui;
    CMainFrame& f = OpenJob({.PauseAfter = kFaultFrame, .PauseReasons = c.Reasons});
    XOptions.LaserType = c.LaserType;
    StartJob(f);
    ASSERT_TRUE(
        RunLoopUntil([this] { return Work().PauseDlg() != nullptr; }, std::chrono::seconds(60)))
        << "the job did not pause";
    StartAnswer.stop();
    CDlgPause* pause = Work().PauseDlg();
    EXPECT_EQ(pause->windowTitle(), "Pause & Wait");
    EXPECT_EQ(pause->parentWidget(), nullptr);
    EXPECT_EQ(Shows(pause, 1088) ? LabelText(pause, 1088).toStdString() : "", c.Hint);
    const bool sensor = c.Reasons == 0x100;
    EXPECT_EQ(Shows(pause, 1089), sensor);
    for (int id : {1085, 1087, 1086, 2048, 2047, 2046}) EXPECT_EQ(Shows(pause, id), !sensor) << id;
    for (int id : {1129, 1083, 1084}) EXPECT_TRUE(Shows(pause, id)) << id;

    pause->findChild<QPushButton*>("1129")->click();
    ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
    JoinWorkThread();
    EXPECT_EQ(Work().PauseDlg(), nullptr) << "the dialog went as the job ran on";
    EXPECT_EQ(PausesOpened, 1);
    ExpectWholeEngraving();
    EXPECT_TRUE(ui.Shown().empty());
    Idle.reset();
    Frame.reset();
    EndTraceThread();
    gWorkThread.Reset();
    ResetRsLayer();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    PausesOpened = 0;
    LastPause = nullptr;
  }
}

TEST_F(WorkDialogsWindow, APauseThatMayResumeAtOnceResumesWithoutADialog) {
  TScriptedUi ui;
  CMainFrame& f = OpenJob({.PauseAfter = kFaultFrame, .PauseReasons = 0x80});
  StartJob(f);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  StartAnswer.stop();
  JoinWorkThread();
  EXPECT_EQ(PausesOpened, 0);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.Runs.size(), 4u);
  bool paused = false;
  for (const TSimAction& a : machine.Runs[2].Actions)
    paused = paused || a.RequestWord == static_cast<int32_t>(0xFFFF0090u);
  EXPECT_TRUE(paused) << "the controller paused";
  ExpectWholeEngraving();
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WorkDialogsWindow, ASilentControllerOpensTheErrorBoxUntilItIsBack) {
  CMainFrame& f = OpenJob({.SilentAfter = kFaultFrame});
  StartJob(f);
  ASSERT_TRUE(RunLoopUntil(
      [this] { return Work().RsErrorDlg() && !LabelText(Work().RsErrorDlg(), 1081).isEmpty(); },
      std::chrono::seconds(60)))
      << "no error box with the link's state";
  StartAnswer.stop();
  CDlgRsError* box = Work().RsErrorDlg();
  EXPECT_EQ(box->windowTitle(), "Communication Error (COM3)");
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_FALSE(LabelText(box, 1075).isEmpty()) << "the error of the line";
  {
    // The state line as the box shows it for the thread's two states, with and without time.
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    const struct {
      int State;
      int TimeMs;
      const char* Line;
    } lines[] = {{820, 5000, "Time: 5 sec. Restarting channel..."},
                 {821, 5000, "Time: 5 sec. Trying to connect..."},
                 {821, -1, "Trying to connect..."}};
    for (const auto& l : lines) {
      w.Handshake.RsErrDlgText = l.State;
      ShowRsErrorDlg(l.TimeMs);
      EXPECT_EQ(LabelText(box, 1081).toStdString(), l.Line);
    }
  }
  EXPECT_EQ(Work().RsErrorDlg(), box) << "one box";

  Sim.With([](TSimModel& m) { m.Silent = false; });
  ASSERT_TRUE(
      RunLoopUntil([this] { return Work().RsErrorDlg() == nullptr; }, std::chrono::seconds(60)))
      << "the box stayed after the controller came back";
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  JoinWorkThread();
  ExpectWholeEngraving();
}

TEST_F(WorkDialogsWindow, StopInTheErrorBoxEndsTheJobWithTheLinkErrorAndKeepsItsState) {
  TScriptedUi ui;
  CMainFrame& f = OpenJob({.SilentAfter = kFaultFrame});
  StartJob(f);
  ASSERT_TRUE(
      RunLoopUntil([this] { return Work().RsErrorDlg() != nullptr; }, std::chrono::seconds(60)));
  StartAnswer.stop();
  Work().RsErrorDlg()->findChild<QPushButton*>("1083")->click();
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  JoinWorkThread();
  EXPECT_EQ(Work().RsErrorDlg(), nullptr);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  const TSimWorkModel machine = Sim.WorkSnapshot();
  EXPECT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE}));
  // The job stays for "Continue work", from the frame it had reached.
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsStopExit, 1);
  EXPECT_GT(gWorkExec.WorkStateBuf->StartFrame, 0);
  EXPECT_LE(gWorkExec.WorkStateBuf->StartFrame, kFaultFrame + 1);
}

TEST_F(WorkDialogsWindow, TheMachineCommandsSayWhatTheOperatorWaitsFor) {
  TScriptedUi ui;
  CMainFrame& f = OpenJob();
  StartJob(f);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  StartAnswer.stop();
  JoinWorkThread();
  ExpectWholeEngraving();
  // The positioning, the touch at the layer's clearance, the positioning back; each box goes.
  const std::vector<std::string> want = {"\nPositioning, please wait...", "",
                                         "\nSetting clearance 2.50 mm, please wait...", "",
                                         "\nPositioning, please wait...", ""};
  EXPECT_EQ(BoxTexts, want);
  EXPECT_EQ(MostBoxes, 1);
  EXPECT_EQ(Work().EscRemoteDlg(), nullptr);
}

TEST_F(WorkDialogsWindow, AKeypadOutOfItsMenuIsAskedBackInPlaceOfThePleaseWaitBox) {
  TScriptedUi ui;
  CMainFrame& f = OpenJob();
  Sim.With([](TSimModel& m) { m.KeypadAwayStarts = INT_MAX; });
  StartJob(f);
  const std::string request = LoadStr(918);
  const auto asked = [this, &request] {
    return Work().EscRemoteDlg() && LabelText(Work().EscRemoteDlg(), 1212).toStdString() == request;
  };
  ASSERT_TRUE(RunLoopUntil(asked, std::chrono::seconds(60))) << "the keypad was not asked back";
  StartAnswer.stop();
  EXPECT_TRUE(gWorkThread.Handshake.IsEscRemoteShown);
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
  EXPECT_EQ(Work().EscRemoteDlg()->parentWidget(), nullptr);
  EXPECT_TRUE(Sim.WorkSnapshot().Runs.empty()) << "no command began";
  EXPECT_EQ(MostBoxes, 1);

  // The operator brings the keypad back: the request goes and the positioning runs.
  Sim.With([](TSimModel& m) { m.KeypadAwayStarts = 0; });
  ASSERT_TRUE(RunLoopUntil([&asked] { return !asked(); }, std::chrono::seconds(60)));
  EXPECT_FALSE(gWorkThread.Handshake.IsEscRemoteShown);
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  JoinWorkThread();
  ExpectWholeEngraving();
  EXPECT_EQ(MostBoxes, 1);
  EXPECT_EQ(std::count(BoxTexts.begin(), BoxTexts.end(), request), 1) << "asked once";
}

TEST_F(WorkDialogsWindow, TheErrorBoxTakesThePlaceOfTheKeypadRequest) {
  CMainFrame& f = OpenJob();
  Sim.With([](TSimModel& m) { m.KeypadAwayStarts = INT_MAX; });
  StartJob(f);
  ASSERT_TRUE(RunLoopUntil([] { return gWorkThread.Handshake.IsEscRemoteShown.load(); },
                           std::chrono::seconds(60)));
  StartAnswer.stop();
  ASSERT_NE(Work().EscRemoteDlg(), nullptr);
  Sim.With([](TSimModel& m) { m.Silent = true; });
  ASSERT_TRUE(
      RunLoopUntil([this] { return Work().RsErrorDlg() != nullptr; }, std::chrono::seconds(60)));
  EXPECT_EQ(Work().EscRemoteDlg(), nullptr) << "the request went with the error box";
  EXPECT_FALSE(gWorkThread.Handshake.IsEscRemoteShown);

  // Back with the keypad in its menu, the job goes on.
  Sim.With([](TSimModel& m) {
    m.Silent = false;
    m.KeypadAwayStarts = 0;
  });
  ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not end";
  JoinWorkThread();
  EXPECT_EQ(Work().RsErrorDlg(), nullptr);
  ExpectWholeEngraving();
}

}  // namespace work_dialogs_window

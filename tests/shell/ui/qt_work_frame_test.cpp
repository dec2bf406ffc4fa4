// The main frame as the work execution sees it (IWorkFrame), its work commands and the work
// part of its idle pass.

#include "shell/ui/qt_work_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "common/texts/string_table.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "common/frame/ui_services.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/recording_port_list.h"
#include "support/installed_seam.h"
#include "support/scripted_ui.h"
#include "trace/trace_kinds.h"
#include "views/ui/kwelt_view.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_boxes.h"
#include "work/ui/pause_dlg.h"
#include "work/ui/rs_error_dlg.h"
#include "work/ui/esc_remote_dlg.h"

namespace {

class QtWorkFrame : public TFrameTest {
 protected:
  QtWorkFrame() {
    gWorkThread.Reset();
    ResetWorkExec();
  }
  ~QtWorkFrame() override {
    gWorkThread.Reset();
    ResetWorkExec();
  }
  // A label of the information bar as its builder makes them: named by the control number.
  static QLabel* AddInfoLabel(CMainFrame& f, int id) {
    auto* label = new QLabel(f.GetInfoBar());
    label->setObjectName(QString::number(id));
    return label;
  }
  static QString Pane(const CMainFrame& f) { return f.findChild<QLabel*>("33198")->text(); }
};

TEST_F(QtWorkFrame, IsTheWorkFrameWhileTheWindowExists) {
  {
    CMainFrame f;
    f.OnCreate();
    EXPECT_TRUE(WorkFrame().HasInfoBar());
    EXPECT_EQ(dynamic_cast<CQtWorkFrame*>(&WorkFrame()) != nullptr, true);
  }
  // The do-nothing frame answers again.
  EXPECT_FALSE(WorkFrame().HasInfoBar());
  EXPECT_EQ(dynamic_cast<CQtWorkFrame*>(&WorkFrame()), nullptr);
}

TEST_F(QtWorkFrame, ThePictureOffsetWarningOpensOverTheWindowAndTheFlagIsTheFramesOwn) {
  CMainFrame f;
  f.OnCreate();
  EXPECT_FALSE(f.GetStoneOfsChanged());
  f.SetStoneOfsChanged();
  EXPECT_TRUE(gMainFrame->GetStoneOfsChanged());
  AnswerModalsInTest();
  TModalAnswerer start([&f](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "411");
    EXPECT_EQ(modal->parentWidget(), &f);
    modal->findChild<QPushButton*>(QString::number(WARN_STONE_OFS_START))->click();
  });
  EXPECT_EQ(WorkFrame().RunWarnStoneOfsDlg(), WARN_STONE_OFS_START);
  f.ClearStoneOfsChanged();
  EXPECT_FALSE(f.GetStoneOfsChanged());
}

TEST_F(QtWorkFrame, InformationTextsGoToTheBarsControlsByNumber) {
  CMainFrame f;
  f.OnCreate();
  QLabel* time = AddInfoLabel(f, 1085);
  AddInfoLabel(f, 1090)->setText("12 %");
  auto* edit = new QLineEdit("100", f.GetInfoBar());
  edit->setObjectName("1803");
  // A control of the same number outside the bar is none of the bar's.
  auto* outside = new QLabel("status", &f);
  outside->setObjectName("1091");

  IWorkFrame& w = WorkFrame();
  w.SetInfoText(1085, "02 : 00");
  EXPECT_EQ(time->text().toStdString(), "02 : 00");
  EXPECT_EQ(w.GetInfoText(1085), "02 : 00");
  EXPECT_EQ(w.GetInfoText(1090), "12 %");
  EXPECT_EQ(w.GetInfoText(1803), "100");
  w.SetInfoText(1803, "85");
  EXPECT_EQ(edit->text().toStdString(), "85");
  EXPECT_EQ(w.GetInfoText(1091), "");
  w.SetInfoText(1091, "changed");
  EXPECT_EQ(outside->text().toStdString(), "status");
  EXPECT_EQ(w.GetInfoText(4242), "");

}

TEST_F(QtWorkFrame, WhileWorkRunsTheStatePaneShowsTheControllersState) {
  CMainFrame f;
  f.OnCreate();
  gWorkThread.Flags.WorkRunning = true;
  WorkFrame().UpdateStatusPanes(HS_WORK);
  EXPECT_EQ(Pane(f).toStdString(), " WORKING");
  WorkFrame().UpdateStatusPanes(HS_SETUP);
  EXPECT_EQ(Pane(f).toStdString(), " SETUP");
  // The frame's own tick keeps the state the worker last reported.
  gWorkThread.Link.HubState = HS_WAIT;
  f.UpdateStatusPanes(-1);
  EXPECT_EQ(Pane(f).toStdString(), " COMMAND");
  // A start still pending has no state to show.
  gWorkThread.Flags.WorkRunning = false;
  gWorkThread.Flags.StartPending = true;
  f.UpdateStatusPanes(HS_WORK);
  EXPECT_EQ(Pane(f).toStdString(), " ");
  gWorkThread.Flags.StartPending = false;
}

TEST_F(QtWorkFrame, TheZeroPointMovesAsTheWorkSetsIt) {
  ReadIniFile();
  CMainFrame f;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  IWorkFrame& w = WorkFrame();
  w.SetWPZ({64, 128, 256});
  EXPECT_EQ(w.GetWZero(), (TWpz{64, 128, 256}));
  EXPECT_EQ(f.GetWZeroPrev(), (TWpz{}));
  EXPECT_NE(ReadAll("ini122a1.kwv").find("WZero = (64,128,256)"), std::string::npos);
  // In engraving a new height alone keeps the previous point and is not written.
  w.SetWPZ({64, 128, 512});
  EXPECT_EQ(w.GetWZero(), (TWpz{64, 128, 512}));
  EXPECT_EQ(f.GetWZeroPrev(), (TWpz{}));
  EXPECT_NE(ReadAll("ini122a1.kwv").find("WZero = (64,128,256)"), std::string::npos);
  // Elsewhere every change is a new point.
  XOptions.Mode = MD_MILL;
  w.SetWPZ({64, 128, 1024});
  EXPECT_EQ(f.GetWZeroPrev(), (TWpz{64, 128, 512}));
  EXPECT_NE(ReadAll("ini122a1.kwv").find("WZero = (64,128,1024)"), std::string::npos);
}

TEST_F(QtWorkFrame, ThePauseDialogIsOneWithoutAParentAndGoesWithTheWindow) {
  QPointer<CDlgPause> dialog;
  {
    CMainFrame f;
    f.OnCreate();
    f.show();
    auto& w = static_cast<CQtWorkFrame&>(WorkFrame());
    EXPECT_FALSE(w.IsPauseDlgOpen());
    EXPECT_FALSE(gMainFrame->IsPauseDialogOpen());
    w.ShowPauseDlg(PAUSE_REASON_COOLING);
    dialog = w.PauseDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_TRUE(gMainFrame->IsPauseDialogOpen());
    // A second request keeps the one open with its reasons.
    w.ShowPauseDlg(0);
    EXPECT_EQ(w.PauseDlg(), dialog);
    EXPECT_EQ(dialog->ReasonFlags(), PAUSE_REASON_COOLING);
    w.ClosePauseDlg();
    EXPECT_FALSE(w.IsPauseDlgOpen());
    EXPECT_FALSE(dialog->isVisible());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog, nullptr);

    w.ShowPauseDlg(0);
    dialog = w.PauseDlg();
    // Destroyed by someone else, the frame forgets it.
    delete dialog.data();
    EXPECT_FALSE(w.IsPauseDlgOpen());
    w.ShowPauseDlg(0);
    dialog = w.PauseDlg();
    EXPECT_NE(dialog, nullptr);
  }
  EXPECT_EQ(dialog, nullptr);
}

TEST_F(QtWorkFrame, ThePleaseWaitBoxOpensTakesNewTextsAndCloses) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  auto& w = static_cast<CQtWorkFrame&>(WorkFrame());
  w.SetEscRemoteText(813);
  EXPECT_EQ(w.EscRemoteDlg(), nullptr);
  w.OpenEscRemoteDlg(813);
  ASSERT_NE(w.EscRemoteDlg(), nullptr);
  EXPECT_TRUE(w.EscRemoteDlg()->isVisible());
  auto* text = w.EscRemoteDlg()->findChild<QLabel*>("1212");
  EXPECT_EQ(text->text().toStdString(), LoadStr(813));
  w.SetEscRemoteText(191);
  EXPECT_EQ(text->text().toStdString(), LoadStr(191));
  // Shown again while open: the same box with the new text.
  CDlgEscRemote* box = w.EscRemoteDlg();
  w.OpenEscRemoteDlg(813);
  EXPECT_EQ(w.EscRemoteDlg(), box);
  EXPECT_EQ(text->text().toStdString(), LoadStr(813));
  w.DestroyEscRemoteDlg();
  EXPECT_EQ(w.EscRemoteDlg(), nullptr);
}

TEST_F(QtWorkFrame, TheKeypadRequestIsTheSameBoxWithoutAParentAndAFailedCommandClosesIt) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  auto& w = static_cast<CQtWorkFrame&>(WorkFrame());
  TWorkThread& t = gWorkThread;
  ShowEscRemoteDlg(107, TMsgBoxUse::Wait);
  ASSERT_NE(w.EscRemoteDlg(), nullptr);
  EXPECT_EQ(w.EscRemoteDlg()->parentWidget(), nullptr);
  EXPECT_TRUE(gWorkExec.IsWaitMsgShown);
  // The request takes the place of the "please wait" text.
  ShowEscRemoteDlg(918, TMsgBoxUse::EscRemote);
  ASSERT_NE(w.EscRemoteDlg(), nullptr);
  EXPECT_EQ(w.EscRemoteDlg()->findChild<QLabel*>("1212")->text().toStdString(), LoadStr(918));
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
  EXPECT_TRUE(t.Handshake.IsEscRemoteShown);
  int boxes = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    boxes += top->objectName() == "203" && top->isVisible() ? 1 : 0;
  EXPECT_EQ(boxes, 1);
  // The error of a failed command closes it.
  t.Handshake.IsEscRemoteShownOwn = true;
  gMainFrame->CloseEscRemoteDlg();
  EXPECT_EQ(w.EscRemoteDlg(), nullptr);
  EXPECT_FALSE(t.Handshake.IsEscRemoteShown);
  EXPECT_FALSE(t.Handshake.IsEscRemoteShownOwn);
}

TEST_F(QtWorkFrame, TheLinkErrorBoxOpensShowsTheLinkAndCloses) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  auto& w = static_cast<CQtWorkFrame&>(WorkFrame());
  TWorkThread& t = gWorkThread;
  t.Handshake.RsErrDlgText = 821;
  w.ShowRsErrorDlg(-1);
  QPointer<CDlgRsError> box = w.RsErrorDlg();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->parentWidget(), nullptr);
  // Its texts come with the next call.
  auto* state = box->findChild<QLabel*>("1081");
  EXPECT_EQ(state->text().toStdString(), "");
  w.ShowRsErrorDlg(3000);
  EXPECT_EQ(w.RsErrorDlg(), box);
  EXPECT_EQ(state->text().toStdString(), "Time: 3 sec. Trying to connect...");
  w.CloseRsErrorDlg();
  EXPECT_EQ(w.RsErrorDlg(), nullptr);
  EXPECT_FALSE(box->isVisible());
  // The next break of the link opens a new one.
  w.ShowRsErrorDlg(-1);
  EXPECT_NE(w.RsErrorDlg(), nullptr);
}

TEST_F(QtWorkFrame, WorkViewChangesRepaintTheView) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } counter;
  // The view paints on its viewport, inside its scroll bars.
  f.GetMainView()->viewport()->installEventFilter(&counter);
  QTest::qWait(20);
  counter.Paints = 0;
  WorkFrame().InvalidateWorkView({WVA_MARKER, 10, 20, -1});
  QTest::qWait(20);
  EXPECT_GT(counter.Paints, 0);
}

// Records the status texts and message boxes of the work start, which asks its own questions
// (a message box takes OK).
class TRecordingUi final : public IUiServices {
 public:
  TRecordingUi() : Previous(&Ui()) { SetUiServices(this); }
  ~TRecordingUi() override { SetUiServices(Previous); }
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    Said.push_back(text);
    return IDOK;
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void SetStatusText(const std::string& text) override { Said.push_back(text); }
  void SetProgress(int) override {}
  bool PollEscape() override { return false; }

  std::vector<std::string> Said;

 private:
  IUiServices* const Previous;
};

TEST_F(QtWorkFrame, TheStartCommandsReachTheWorkStartInsteadOfSayingTheyAreNotBuilt) {
  struct TCase {
    int Mode;
    int Id;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  };
  const TCase cases[] = {{MD_SURF, ID_WORK_START, Qt::Key_F9, Qt::NoModifier},
                         {MD_SURF, ID_WORK_START, Qt::Key_unknown, Qt::NoModifier},
                         {MD_ENGRAVE, ID_MOVE_ALONG_CONTOUR, Qt::Key_F9, Qt::ControlModifier},
                         {MD_ENGRAVE, ID_MOVE_ALONG_CONTOUR, Qt::Key_unknown, Qt::NoModifier}};
  for (const TCase& c : cases) {
    CMainFrame f;
    f.OnCreate();
    TRecordingUi ui;
    // A start on the automatic port without a USB machine opens the port list: cancelled here.
    TRecordingPortList portList;
    XOptions.Mode = c.Mode;
    f.SetModeMenu(c.Mode);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.OnIdleStep();
    ASSERT_TRUE(f.Menus().Action(c.Id)->isEnabled()) << c.Id;
    if (c.Key == Qt::Key_unknown) {
      f.Menus().Action(c.Id)->trigger();
    } else {
      QTest::keyClick(&f, c.Key, c.Modifiers);
    }
    for (const std::string& text : ui.Said)
      EXPECT_EQ(text.find("is not available"), std::string::npos) << c.Id << ": " << text;
    EXPECT_FALSE(IsWorkRunning(true));
  }
}

// A toolpath of ten machine commands stands loaded.
class TTenCmdToolpath final : public TNullToolpathServices {
 public:
  int GetToolpathCmdCount() override { return 10; }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

TEST_F(QtWorkFrame, PauseAsksTheRunningJobToPause) {
  CMainFrame f;
  f.OnCreate();
  // After the frame, which installs the real toolpath with the core's services.
  TTenCmdToolpath toolpath;
  XOptions.Mode = MD_MILL;
  f.SetModeMenu(MD_MILL);
  TWorkThread& t = gWorkThread;
  // Nothing executes: Pause is off.
  f.OnCommand(ID_WORK_PAUSE);
  EXPECT_EQ(t.PauseBlock.IsPauseReq, 0);
  t.Flags.WorkRunning = true;
  t.Command.MCmd = MCMD_VECTOR;
  t.Command.TaskTraceId = TR_VEC;
  t.Link.HubState = HS_WORK;
  f.OnCommand(ID_WORK_PAUSE);
  // Milling asks the controller; it reports the pause itself.
  EXPECT_EQ(t.PauseBlock.IsPauseReq, 1);
  EXPECT_EQ(t.PauseBlock.MxPauseFlag, 0);
  // While the pause dialog is open the job does not execute: Pause is off again.
  t.PauseBlock.IsPauseReq = 0;
  WorkFrame().ShowPauseDlg(0);
  f.OnCommand(ID_WORK_PAUSE);
  EXPECT_EQ(t.PauseBlock.IsPauseReq, 0);
  WorkFrame().ClosePauseDlg();
  t.Flags.WorkRunning = false;
}

// The Work menu's item of the command: the action its toolbar button shares.
QAction* WorkMenuItem(CMainFrame& f, int cmd) {
  for (QAction* top : f.menuBar()->actions()) {
    if (top->text() != "&Work") continue;
    for (QAction* a : top->menu()->actions())
      if (a->data().toInt() == cmd) return a;
  }
  return nullptr;
}

TEST_F(QtWorkFrame, StopIsOnWhileAJobRunsAndItsButtonAndMenuItemStopTheJob) {
  CMainFrame f;
  f.OnCreate();
  TTenCmdToolpath toolpath;
  XOptions.Mode = MD_MILL;
  f.SetModeMenu(MD_MILL);
  f.show();
  TWorkThread& t = gWorkThread;
  QAction* item = WorkMenuItem(f, ID_WORK_STOP);
  ASSERT_NE(item, nullptr);
  QWidget* button = f.findChild<QToolBar*>("59392")->widgetForAction(item);
  ASSERT_NE(button, nullptr);

  // Nothing runs: Stop is off, and sent all the same it does nothing.
  f.Menus().UpdateAll();
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  f.OnCommand(ID_WORK_STOP);
  EXPECT_FALSE(t.Flags.StopWorkFlag);

  t.Flags.WorkRunning = true;
  t.Command.MCmd = MCMD_VECTOR;
  t.Command.TaskTraceId = TR_VEC;
  t.Link.HubState = HS_WORK;
  f.Menus().UpdateAll();
  EXPECT_TRUE(item->isEnabled());
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(t.Flags.StopWorkFlag);
  t.Flags.StopWorkFlag = false;
  item->trigger();
  EXPECT_TRUE(t.Flags.StopWorkFlag);
  t.Flags.StopWorkFlag = false;

  // While the pause dialog or the communication-error dialog is up, the dialog's own buttons
  // stop the job; the command is off.
  WorkFrame().ShowPauseDlg(0);
  f.Menus().UpdateAll();
  EXPECT_FALSE(item->isEnabled());
  item->trigger();
  EXPECT_FALSE(t.Flags.StopWorkFlag);
  WorkFrame().ClosePauseDlg();
  t.Handshake.IsRsErrDlgShown = true;
  f.Menus().UpdateAll();
  EXPECT_FALSE(item->isEnabled());
  f.OnCommand(ID_WORK_STOP);
  EXPECT_FALSE(t.Flags.StopWorkFlag);
  t.Handshake.IsRsErrDlgShown = false;
  t.Flags.WorkRunning = false;
}

TEST_F(QtWorkFrame, ANewWindowStartsTheWorkExecutionAfresh) {
  gWorkExec.NextAction = NEXTACTION_NONE + 3;
  gWorkExec.IsSecondPass = true;
  CMainFrame f;
  f.OnCreate();
  EXPECT_EQ(gWorkExec.NextAction, NEXTACTION_NONE);
  EXPECT_FALSE(gWorkExec.IsSecondPass);
  EXPECT_TRUE(gWorkExec.IsFirstShow);
  f.OnIdleStep();
  EXPECT_FALSE(gWorkExec.IsFirstShow);
}

}  // namespace

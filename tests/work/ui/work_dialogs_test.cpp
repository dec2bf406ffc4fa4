// The dialogs of a running task as they stand today: the pause dialog's reasons and buttons,
// the "please wait" box and the communication-error box (the start dialog has its own tests).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/dialogs/rs_error_texts.h"
#include "work/ui/pause_dlg.h"
#include "work/ui/rs_error_dlg.h"
#include "work/ui/esc_remote_dlg.h"

namespace {

QString LabelText(QWidget* dialog, int id) {
  auto* label = dialog->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QStringLiteral("<none>");
}

void Click(QWidget* dialog, int id) {
  auto* button = dialog->findChild<QPushButton*>(QString::number(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// These globals outlive a test, so they are reset before and after each one, and a flag raised
// here does not reach the next test.
class WorkDialogs : public ::testing::Test {
 protected:
  WorkDialogs() {
    gWorkThread.Reset();
    ResetWorkExec();
  }
  ~WorkDialogs() override {
    gWorkThread.Reset();
    ResetWorkExec();
  }
  TOptionsGuard Options;
};

TEST_F(WorkDialogs, ThePausesContinueAndStopActOnlyWhileWorkRuns) {
  int resumes = 0;
  std::unique_ptr<CDlgPause> dialog(new CDlgPause(0, nullptr, [&resumes] { ++resumes; }));
  // The unique_ptr owns the dialog, so deletion on close is turned off; otherwise a close would
  // free it once and the pointer a second time.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  Click(dialog.get(), 1129);
  Click(dialog.get(), 1083);
  // Both clicks came while WorkRunning was false, so neither had an effect.
  EXPECT_EQ(resumes, 0);
  EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag);

  gWorkThread.Flags.WorkRunning = true;
  Click(dialog.get(), 1129);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag);
  Click(dialog.get(), 1083);
  EXPECT_TRUE(gWorkThread.Flags.StopWorkFlag);
  // Stop raises its flag without calling the resume callback: the count is still 1.
  EXPECT_EQ(resumes, 1);
  gWorkThread.Flags.WorkRunning = false;
}

// Mode and trace decide together: TR_BMP is enough with MD_ENGRAVE but not with MD_SURF, and
// MD_ENGRAVE is not enough with TR_SGRID. Where the button is not offered it is disabled but stays
// visible, and the sensor reason changes neither result.
TEST_F(WorkDialogs, ThePausesSaveAndExitIsOfferedForJobsThatCanComeBack) {
  struct TCase {
    int Mode;
    int32_t Trace;
    int32_t Reasons;
    bool Enabled, Shown;
  };
  const TCase cases[] = {
      {MD_ENGRAVE, TR_BMP, 0, true, true},
      {MD_MILL, TR_VEC, 0, true, true},
      {MD_ENGRAVE, TR_SGRID, 0, false, true},
      {MD_SURF, TR_BMP, 0, false, true},
      // The laser sensor's pause keeps all three buttons.
      {MD_ENGRAVE, TR_BMP, PAUSE_REASON_LASER_SENSOR, true, true},
      {MD_ENGRAVE, TR_SGRID, PAUSE_REASON_LASER_SENSOR, false, true},
  };
  for (const TCase& c : cases) {
    // Mode and trace are in place before the dialog is built, since they decide the button's
    // state.
    XOptions.Mode = c.Mode;
    gWorkThread.Command.TaskTraceId = c.Trace;
    std::unique_ptr<CDlgPause> dialog(new CDlgPause(c.Reasons, nullptr, [] {}));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // isVisible() is true only for a child of a shown window, so the dialog has to be shown before
    // the check.
    dialog->show();
    auto* saveExit = dialog->findChild<QPushButton*>("1084");
    ASSERT_NE(saveExit, nullptr);
    EXPECT_EQ(saveExit->isEnabled(), c.Enabled) << c.Mode << " " << c.Trace;
    EXPECT_EQ(saveExit->isVisible(), c.Shown) << c.Reasons;
  }
}

TEST_F(WorkDialogs, ThePausesSaveAndExitStopsTheJobOnlyWhileWorkRuns) {
  // Put in place before the clicks, so that the time they spend waiting can be read from TickMs().
  TManualClock time;
  // A milling job, whose record needs no picture, saved into a fresh home's data folder.
  TTempHome home;
  XOptions.Mode = MD_MILL;
  gWorkThread.Command.TaskTraceId = TR_VEC;
  std::unique_ptr<CDlgPause> dialog(new CDlgPause(0, nullptr, [] {}));
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  Click(dialog.get(), 1084);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u);
  // Nothing was saved and no time passed: without running work the click does not wait.
  EXPECT_EQ(time.TickMs(), 0u);

  // A job whose thread never answers here: it is stopped, saved and left within the waits.
  gWorkThread.Flags.WorkRunning = true;
  Click(dialog.get(), 1084);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_TRUE(gWorkThread.Flags.StopWorkFlag);
  // Besides stopping the work, the button raises the shutdown flag.
  EXPECT_TRUE(gWorkThread.Flags.IsShutdown);
  gWorkThread.Flags.WorkRunning = false;
}

// Cooling has two texts, chosen by LaserType: 1 gives string 1312 and 0 gives 1148. With both
// reasons set the cooling text wins and the sensor label stays hidden. The sensor reason alone
// hides the hint and its neighbours and shows label 1089 instead.
TEST_F(WorkDialogs, ThePauseDialogSaysWhyItPaused) {
  struct TCase {
    int32_t Reasons;
    int LaserType;
    std::string Hint;  // text 1088, empty when hidden
    bool SensorText;
  };
  const TCase cases[] = {
      {0, 0, "Now you can press:", false},
      {PAUSE_REASON_COOLING, 1, LoadStr(1312), false},
      {PAUSE_REASON_COOLING, 0, LoadStr(1148), false},
      {PAUSE_REASON_LASER_SENSOR, 0, "", true},
      // Cooling goes before the sensor.
      {PAUSE_REASON_COOLING | PAUSE_REASON_LASER_SENSOR, 0, LoadStr(1148), false},
  };
  for (const TCase& c : cases) {
    XOptions.LaserType = c.LaserType;
    std::unique_ptr<CDlgPause> dialog(new CDlgPause(c.Reasons, nullptr, [] {}));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    auto* hint = dialog->findChild<QLabel*>("1088");
    ASSERT_NE(hint, nullptr);
    // A hidden label may still hold text, so it is compared as empty to match the table.
    EXPECT_EQ(hint->isVisible() ? hint->text().toStdString() : "", c.Hint) << c.Reasons;
    EXPECT_EQ(dialog->findChild<QLabel*>("1089")->isVisible(), c.SensorText) << c.Reasons;
    for (int id : {1085, 1087, 2048, 2047})
      EXPECT_EQ(dialog->findChild<QLabel*>(QString::number(id))->isVisible(), !c.SensorText)
          << c.Reasons << " " << id;
    EXPECT_EQ(dialog->findChild<QLabel*>("1086")->isVisible(), !c.SensorText) << c.Reasons;
    EXPECT_EQ(dialog->findChild<QLabel*>("2046")->isVisible(), !c.SensorText) << c.Reasons;
    // The three buttons stay in every case.
    for (int id : {1129, 1083, 1084})
      EXPECT_TRUE(dialog->findChild<QPushButton*>(QString::number(id))->isVisible())
          << c.Reasons << " " << id;
    // The flags come back unreduced: with both reasons set the hint names just cooling, but both
    // bits are kept.
    EXPECT_EQ(dialog->ReasonFlags(), c.Reasons);
  }
}

// QDialog answers Escape with reject(), which hides it, so staying visible shows that these
// classes hold the key back.
TEST_F(WorkDialogs, EscDoesNotCloseTheDialogsOfRunningWork) {
  std::unique_ptr<CDlgPause> pause(new CDlgPause(0, nullptr, [] {}));
  std::unique_ptr<CDlgEscRemote> wait(new CDlgEscRemote(nullptr));
  std::unique_ptr<CDlgRsError> link(new CDlgRsError(nullptr));
  // The list is typed as QDialog* because the pointers are of different classes and no common type
  // could be deduced.
  for (QDialog* d : std::initializer_list<QDialog*>{pause.get(), wait.get(), link.get()}) {
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible()) << d->objectName().toStdString();
  }
}

TEST_F(WorkDialogs, TheWaitBoxShowsItsTextCentred) {
  CDlgEscRemote box(nullptr);
  box.SetTextId(813);
  auto* text = box.findChild<QLabel*>("1212");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text().toStdString(), LoadStr(813));
  EXPECT_EQ(box.TextId(), 813);
  // Tested as a bit, because alignment() can also carry a vertical flag.
  EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
  // A second number replaces the text of the same label while the box lives.
  box.SetTextId(191);
  EXPECT_EQ(text->text().toStdString(), LoadStr(191));
}

TEST_F(WorkDialogs, TheLinkErrorBoxShowsTheLinksStateAndStops) {
  // The port is set before the box is built, as the title already holds COM7 right after
  // construction.
  gWorkThread.Opt.MxPort = 7;
  CDlgRsError box(nullptr);
  EXPECT_EQ(box.windowTitle().toStdString(), "Communication Error (COM7)");
  EXPECT_EQ(box.parentWidget(), nullptr);
  gWorkThread.Handshake.RsErrDlgText = 820;
  gWorkThread.Handshake.RsErrDlgCode = 0x0004;
  // The argument is in milliseconds and the seconds are cut, not rounded: 9500 gives 9. Text and
  // code are taken from the handshake at this call.
  box.Refresh(9500);
  EXPECT_EQ(LabelText(&box, 1081).toStdString(), "Time: 9 sec. Restarting channel...");
  EXPECT_EQ(LabelText(&box, 1075).toStdString(), RsErrorTypeText(0x0004, false));
  // A code of 0 keeps the last error shown.
  gWorkThread.Handshake.RsErrDlgText = 821;
  gWorkThread.Handshake.RsErrDlgCode = 0;
  box.Refresh(-1);
  EXPECT_EQ(LabelText(&box, 1081).toStdString(), "Trying to connect...");
  EXPECT_EQ(LabelText(&box, 1075).toStdString(), RsErrorTypeText(0x0004, false));
  EXPECT_FALSE(gWorkThread.Handshake.RsErrStopFlag);
  Click(&box, 1083);
  // The number 1083 is also Stop in the pause dialog, but here it raises the handshake's own stop
  // flag.
  EXPECT_TRUE(gWorkThread.Handshake.RsErrStopFlag);
}

}  // namespace

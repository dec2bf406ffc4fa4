// The deep-dive dialogs driven by their control numbers: the depth limit refused outside its
// range with the focus back on it, stored in micrometres (also typed in inches), a form without
// a kind refused; "Depth dives information" with its counts, its Fix enabled by the kinds found
// and the boxes ticked, Fix refused while link dives are there, a wrong slow feed keeping it
// open, and how its buttons end it; both dialogs answering through the installed seam.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"
#include "toolpath/ui/deep_dive_dlgs.h"
#include "toolpath/ui/dlg_mill_zlim.h"
#include "toolpath/ui/dlg_mill_zlim_result.h"

namespace {

// Drives the two dialogs through their controls, each found by its number written as the Qt object
// name; a missing control is reported, but the null pointer still goes back to the caller. The
// limits dialog edits the options record handed to it, while the result dialog shows a dive
// summary and saves its settings in the global options. Messages go to the scripted UI, whose
// answer must be queued before the click that raises the message. Most tests click on a dialog
// they own; the last one runs both modally through the installed services.
template <class T>
T* DdControl(QWidget* dlg, int id) {
  auto* w = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QString DdText(QWidget* dlg, int id) { return DdControl<QLabel>(dlg, id)->text(); }

// setText replaces the whole text and emits textChanged but not textEdited, unlike real typing.
void DdType(QWidget* dlg, int id, const char* text) {
  DdControl<QLineEdit>(dlg, id)->setText(text);
}

// Qt ignores click() on a disabled button, so a click that should have an effect needs a check of
// its result.
void DdClick(QWidget* dlg, int id) { DdControl<QAbstractButton>(dlg, id)->click(); }

// Also false when the control itself is enabled but a parent widget is disabled.
bool DdEnabled(QWidget* dlg, int id) { return DdControl<QWidget>(dlg, id)->isEnabled(); }

TDiveSummary DdFound(int links, int passes, int singles) {
  TDiveSummary s;
  s.ZLimit = 16000;
  s.LineStep = 8000;
  s.XYFeed = 1200;
  s.LinkDives = links;
  s.LinePassDives = passes;
  s.SingleLineDives = singles;
  s.TotalDives = links + passes + singles;
  s.MaxDepth = 32000;
  s.MaxDepthLine = 9;
  return s;
}

class DeepDiveDlgsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result dialog works on this global record, so each test starts it from the defaults, in
    // millimetres.
    XOptions = TOptions();
    XOptions.IsInches = 0;
  }
  static void Show(QWidget* dlg) {
    dlg->show();
    dlg->activateWindow();
    // Focus can be checked only in an active window. A failed ASSERT here leaves Show but not the
    // test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  }
  TOptionsGuard Options;
  TScriptedUi Ui;
};

TEST_F(DeepDiveDlgsWindow, TheDepthIsRefusedOutsideItsRangeWithTheFocusBackOnIt) {
  TOptions edited;
  CDlgMillZLim dlg(edited, nullptr);
  Show(&dlg);
  EXPECT_EQ(dlg.objectName(), "970");
  EXPECT_EQ(dlg.windowTitle(), "Deep dive check parameters");
  EXPECT_EQ(DdControl<QLineEdit>(&dlg, ZLIM_DEPTH_EDIT)->text(), "1.0");
  for (int box : {ZLIM_SHOW_DY, ZLIM_SHOW_XLINE, ZLIM_SHOW_BREAK})
    EXPECT_TRUE(DdControl<QCheckBox>(&dlg, box)->isChecked()) << box;
  // One value below the range and one just above it; 10.0, accepted further down, is still inside.
  for (const char* wrong : {"0.3", "10.05"}) {
    DdType(&dlg, ZLIM_DEPTH_EDIT, wrong);
    Ui.Answer(IDOK);
    DdClick(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible()) << wrong;
    EXPECT_EQ(QApplication::focusWidget(), DdControl<QWidget>(&dlg, ZLIM_DEPTH_EDIT));
    // Takes the focus away, so that the next round proves the dialog itself puts it back on the
    // depth.
    DdControl<QWidget>(&dlg, ZLIM_SHOW_DY)->setFocus();
  }
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, "Wrong value, please correct");
  // The refused values never reached the record, which still holds the default.
  EXPECT_EQ(edited.MillZLimMkm, 1000);
  DdType(&dlg, ZLIM_DEPTH_EDIT, "10.0");
  DdClick(&dlg, IDOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(edited.MillZLimMkm, 10000);
}

TEST_F(DeepDiveDlgsWindow, InInchesTheDepthIsTypedInInches) {
  TOptions edited;
  edited.IsInches = 1;
  CDlgMillZLim dlg(edited, nullptr);
  // The default of 1000 micrometres is 1000 / 25400 = 0.0394 inches, shown with three decimals.
  // The unit comes from the edited record, as the global one is set to millimetres.
  EXPECT_EQ(DdControl<QLineEdit>(&dlg, ZLIM_DEPTH_EDIT)->text(), "0.039");
  DdType(&dlg, ZLIM_DEPTH_EDIT, "0.1");
  DdClick(&dlg, IDOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(edited.MillZLimMkm, 2540);
}

TEST_F(DeepDiveDlgsWindow, NoKindTickedIsRefusedAndCancelKeepsTheRecord) {
  TOptions edited;
  const TOptions before = edited;
  CDlgMillZLim dlg(edited, nullptr);
  // A valid depth, so the missing kinds are the sole reason for the refusal, and a changed one, so
  // the comparison at the end shows that Cancel dropped it.
  DdType(&dlg, ZLIM_DEPTH_EDIT, "2.5");
  for (int box : {ZLIM_SHOW_DY, ZLIM_SHOW_XLINE, ZLIM_SHOW_BREAK})
    DdControl<QCheckBox>(&dlg, box)->setChecked(false);
  Ui.Answer(IDOK);
  DdClick(&dlg, IDOK);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Need to set at least one type");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  DdClick(&dlg, IDCANCEL);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(edited, before);
}

TEST_F(DeepDiveDlgsWindow, ResetFillsTheDefaultsInAfterItsQuestion) {
  TOptions edited;
  edited.MillZLimMkm = 4000;
  edited.IsMillZLimShowBreak = 0;
  CDlgMillZLim dlg(edited, nullptr);
  EXPECT_EQ(DdControl<QLineEdit>(&dlg, ZLIM_DEPTH_EDIT)->text(), "4.0");
  // The defaults are filled in on a Yes to the question, so that answer has to be waiting before
  // the click.
  Ui.Answer(IDYES);
  DdClick(&dlg, ZLIM_RESET);
  EXPECT_EQ(DdControl<QLineEdit>(&dlg, ZLIM_DEPTH_EDIT)->text(), "1.0");
  EXPECT_TRUE(DdControl<QCheckBox>(&dlg, ZLIM_SHOW_BREAK)->isChecked());
}

TEST_F(DeepDiveDlgsWindow, WithOnlySingleLineDivesFixFollowsFixToolpath) {
  CDlgMillZLimResult dlg(DdFound(0, 0, 2), nullptr);
  Show(&dlg);
  EXPECT_EQ(dlg.objectName(), "971");
  EXPECT_EQ(dlg.windowTitle(), "Depth dives information");
  EXPECT_EQ(DdText(&dlg, ZLR_LIMIT_TEXT), "Check Z dives deeper than 1.0 mm.");
  EXPECT_EQ(DdText(&dlg, ZLR_STEP), "0.500 ");
  EXPECT_EQ(DdText(&dlg, ZLR_SINGLE_COUNT), "2");
  EXPECT_EQ(DdText(&dlg, ZLR_PASS_COUNT), "0");
  EXPECT_EQ(DdText(&dlg, ZLR_MAX_DEPTH), "Max. depth: 2.000 mm, line 10.");
  EXPECT_FALSE(DdEnabled(&dlg, ZLR_PASS_LABEL));
  EXPECT_TRUE(DdEnabled(&dlg, ZLR_SINGLE_LABEL));
  for (int id : {ZLR_NPASSES, ZLR_SLOW_DOWN, ZLR_SLOW_FEED, ZLR_SLOW_FEED_LABEL})
    EXPECT_FALSE(DdEnabled(&dlg, id)) << id;
  auto* fixLines = DdControl<QCheckBox>(&dlg, ZLR_FIX_LINES);
  auto* fix = DdControl<QPushButton>(&dlg, IDOK);
  auto* exitButton = DdControl<QPushButton>(&dlg, IDCANCEL);
  // ASSERT, because the clicks below toggle the box and mean the opposite if it starts unticked.
  ASSERT_TRUE(fixLines->isChecked());
  EXPECT_TRUE(fixLines->isEnabled());
  EXPECT_TRUE(fix->isEnabled());
  EXPECT_TRUE(fix->isDefault());
  // With no passes to slow down, unticking this box leaves nothing to fix, so Fix goes grey and
  // Enter moves to the exit button.
  fixLines->click();
  EXPECT_FALSE(fix->isEnabled());
  EXPECT_TRUE(exitButton->isDefault());
  fixLines->click();
  EXPECT_TRUE(fix->isEnabled());
  DdClick(&dlg, IDOK);
  EXPECT_EQ(dlg.result(), IDOK);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DeepDiveDlgsWindow, WithLinkDivesFixTellsWhyAndStays) {
  CDlgMillZLimResult dlg(DdFound(1, 1, 0), nullptr);
  Show(&dlg);
  EXPECT_FALSE(DdEnabled(&dlg, ZLR_FIX_LINES));
  EXPECT_TRUE(DdEnabled(&dlg, ZLR_LINK_LABEL));
  // The second click shows that the message is a refusal and not a warning that lets the next
  // attempt through.
  for (int i = 0; i < 2; ++i) {
    Ui.Answer(IDOK);
    DdClick(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
  }
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text,
            "Line passes correction (2,3) is not recommended if Y moves (1) not fixed.\nFirst fix "
            "your 3D-model to avoid wrong Y moves.");
}

TEST_F(DeepDiveDlgsWindow, AWrongSlowFeedKeepsItOpenAndExitSavesTheSettings) {
  CDlgMillZLimResult dlg(DdFound(0, 3, 0), nullptr);
  Show(&dlg);
  DdControl<QCheckBox>(&dlg, ZLR_SHOW_ON_OPEN)->setChecked(false);
  DdType(&dlg, ZLR_SLOW_FEED, "5");
  // Leaving saves the settings as well, so the feed is checked on exit too and a wrong one raises
  // a message.
  Ui.Answer(IDOK);
  DdClick(&dlg, IDCANCEL);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), DdControl<QWidget>(&dlg, ZLR_SLOW_FEED));
  DdType(&dlg, ZLR_SLOW_FEED, "250");
  // Escape must take the same way out as the exit button: the assertions below want the settings
  // saved, not dropped.
  QTest::keyClick(&dlg, Qt::Key_Escape);
  EXPECT_FALSE(dlg.isVisible());
  // This dialog ends with the number of the button, whereas the limits dialog ends with QDialog's
  // own codes.
  EXPECT_EQ(dlg.result(), IDCANCEL);
  EXPECT_EQ(XOptions.ZLimFSlow, 250);
  EXPECT_EQ(XOptions.IsShowZLimFileOpen, 0);
}

TEST_F(DeepDiveDlgsWindow, TheInstalledDialogsAnswerTheCheck) {
  InstallDeepDiveDlgs();
  {
    // Has to exist before RunZLimResult, which does not return until the modal dialog has been
    // closed.
    TModalAnswerer answer([](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "971");
      EXPECT_TRUE(DdEnabled(modal, ZLR_SHOW));
      DdClick(modal, ZLR_SHOW);
    });
    EXPECT_EQ(DeepDiveDlgs().RunZLimResult(DdFound(0, 1, 0)), ZLR_SHOW);
  }
  {
    // Recalculate edits a copy in the limits dialog over the result dialog.
    TModalAnswerer answer([](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "971");
      // Queued before the click on Recalculate, because that click opens the limits dialog and
      // returns only when it closes; the timer then fires inside the nested event loop.
      QTimer::singleShot(0, modal, [] {
        QWidget* limits = QApplication::activeModalWidget();
        ASSERT_NE(limits, nullptr);
        ASSERT_EQ(limits->objectName(), "970");
        DdType(limits, ZLIM_DEPTH_EDIT, "1.5");
        DdClick(limits, IDOK);
      });
      DdClick(modal, ZLR_RECALCULATE);
    });
    EXPECT_EQ(DeepDiveDlgs().RunZLimResult(DdFound(0, 0, 0)), ZLR_RECALCULATE);
  }
  // The accepted copy went back to the global record: 1.5 mm is 1500 micrometres.
  EXPECT_EQ(XOptions.MillZLimMkm, 1500);
  UninstallDeepDiveDlgs();
  // With the dialogs uninstalled the call answers as if cancelled. No answerer is alive here, so a
  // dialog that did open would wait with nobody to close it.
  EXPECT_EQ(DeepDiveDlgs().RunZLimResult(DdFound(0, 1, 0)), IDCANCEL);
}

}  // namespace

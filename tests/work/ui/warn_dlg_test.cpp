// The warning dialogs: their numbered controls, their answers, Escape, and the boxes that switch
// a warning off.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/frame/ui_services.h"
#include "common/frame/warn_questions.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/ui/modal_answerer.h"
#include "work/ui/mill_run_sel_warn_dlg.h"
#include "work/ui/mill_wzero_start_warn_dlg.h"
#include "work/ui/warn_dlg.h"

namespace {

QString WarnText(QWidget* dlg, int id) {
  auto* label = dlg->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QString("<none>");
}

// The box 1495 is found here too, since a QCheckBox is also a QAbstractButton, so one helper
// serves both kinds of control.
QAbstractButton* WarnButton(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}

void WarnClick(QWidget* dlg, int id) {
  QAbstractButton* b = WarnButton(dlg, id);
  // ASSERT_TRUE leaves just this helper, which keeps a missing button from being dereferenced; the
  // caller goes on after the recorded failure.
  ASSERT_TRUE(b) << id;
  b->click();
}

void WarnEscape(QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); }

TEST(WarnDlg, ShowsTheTextWithYesNoAndTheBox) {
  int on = 1;
  // The answerer has to exist before exec(), which blocks until the dialog ends; the callback runs
  // while the dialog is open.
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "331");
    EXPECT_EQ(dlg->windowTitle(), "Warning");
    EXPECT_EQ(WarnText(dlg, 1506), "Delete current layer?");
    ASSERT_TRUE(WarnButton(dlg, 6) && WarnButton(dlg, 7) && WarnButton(dlg, 1495));
    EXPECT_EQ(WarnButton(dlg, 6)->text(), "Yes");
    EXPECT_EQ(WarnButton(dlg, 7)->text(), "No");
    EXPECT_TRUE(static_cast<QPushButton*>(WarnButton(dlg, 6))->isDefault());
    EXPECT_EQ(WarnButton(dlg, 1495)->text(), "Do not show this message again");
    EXPECT_FALSE(WarnButton(dlg, 1495)->isChecked());
    EXPECT_TRUE(WarnButton(dlg, 1495)->isEnabled());
    WarnClick(dlg, 7);
  });
  // This constructor takes a string number, here 409 for the question expected above, where
  // ShowWarnDlg takes the text itself.
  CDlgWarn dlg(nullptr, 409, &on);
  EXPECT_EQ(dlg.exec(), 7);
  EXPECT_EQ(on, 1);
}

// The box works apart from the answer: ticked, it brings the switch from 1 to 0 even when Escape
// ends the dialog. Escape gives 2, so a caller can tell it from No, which gives 7.
TEST(WarnDlg, AnswersYesNoAndEscapeAndTheBoxWritesTheSwitch) {
  struct TCase {
    const char* Name;
    int Button;  // 0: Escape
    bool Tick;
    int Answer, Switch;
  } const cases[] = {
      {"Yes", 6, false, 6, 1},
      {"No ticked", 7, true, 7, 0},
      {"Escape ticked", 0, true, 2, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh switch for each case, since a ticked case leaves it at 0.
    int sw = 1;
    TModalAnswerer answer([&c](QWidget* dlg) {
      if (c.Tick) WarnClick(dlg, 1495);
      if (c.Button)
        WarnClick(dlg, c.Button);
      else
        WarnEscape(dlg);
    });
    EXPECT_EQ(ShowWarnDlg(nullptr, "Continue work?", &sw), c.Answer);
    EXPECT_EQ(sw, c.Switch);
  }
  // Ticked and cleared again leaves the warning on; without a switch the box is disabled.
  int sw = 1;
  TModalAnswerer answer([](QWidget* dlg) {
    WarnClick(dlg, 1495);
    WarnClick(dlg, 1495);
    WarnClick(dlg, 6);
  });
  EXPECT_EQ(ShowWarnDlg(nullptr, "text", &sw), 6);
  EXPECT_EQ(sw, 1);
  TModalAnswerer disabled([](QWidget* dlg) {
    EXPECT_FALSE(WarnButton(dlg, 1495)->isEnabled());
    WarnClick(dlg, 6);
  });
  // A null switch is allowed: there is nothing to write to, so the box is disabled, and the answer
  // still comes back.
  EXPECT_EQ(ShowWarnDlg(nullptr, "text", nullptr), 6);
}

// The same TChangeOptionsWarning is used twice: first with the box, then with ShowCheckBox off and
// ExitButton on, which hides the box and renames button 7 from Continue to Exit.
TEST(WarnChangeOptionsDlg, ShowsTheBoxOrTheExitButtonAsAsked) {
  TOptionsGuard options;
  XOptions.IsShowWarnLaserOptions = 1;
  TChangeOptionsWarning w;
  w.Text = "Default options";
  w.Caption = "Error (machine num. COM5)";
  // A pointer to the live option, so ticking the box changes XOptions itself.
  w.ShowSwitch = &XOptions.IsShowWarnLaserOptions;
  {
    TModalAnswerer answer([](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "672");
      EXPECT_EQ(dlg->windowTitle(), "Error (machine num. COM5)");
      EXPECT_EQ(WarnText(dlg, 1975), "Default options");
      EXPECT_EQ(WarnButton(dlg, 6)->text(), "Change options");
      EXPECT_TRUE(static_cast<QPushButton*>(WarnButton(dlg, 6))->isDefault());
      EXPECT_EQ(WarnButton(dlg, 7)->text(), "Continue");
      EXPECT_TRUE(WarnButton(dlg, 1495)->isVisible());
      WarnClick(dlg, 1495);
      WarnClick(dlg, 7);
    });
    EXPECT_EQ(ShowWarnChangeOptionsDlg(nullptr, w), 7);
    EXPECT_EQ(XOptions.IsShowWarnLaserOptions, 0);
  }
  w.ShowCheckBox = false;
  w.ExitButton = true;
  // The first run left the option at 0. Set back to 1, it shows at the end that a dialog with a
  // hidden box does not alter it.
  XOptions.IsShowWarnLaserOptions = 1;
  TModalAnswerer exitAnswer([](QWidget* dlg) {
    EXPECT_FALSE(WarnButton(dlg, 1495)->isVisible());
    EXPECT_EQ(WarnButton(dlg, 7)->text(), "Exit");
    WarnClick(dlg, 6);
  });
  EXPECT_EQ(ShowWarnChangeOptionsDlg(nullptr, w), 6);
  TModalAnswerer escape([](QWidget* dlg) { WarnEscape(dlg); });
  EXPECT_EQ(ShowWarnChangeOptionsDlg(nullptr, w), 2);
  EXPECT_EQ(XOptions.IsShowWarnLaserOptions, 1);
}

// The button's number is the answer, and Escape counts as Cancel: both give 2.
TEST(MillRunSelWarnDlg, AnswersSelectionWholeOrCancel) {
  struct TCase {
    int Button;  // 0: Escape
    int Answer;
  } const cases[] = {{6, 6}, {7, 7}, {2, 2}, {0, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Button);
    TModalAnswerer answer([&c](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "457");
      EXPECT_EQ(WarnButton(dlg, 6)->text(), "Selection only");
      EXPECT_EQ(WarnButton(dlg, 7)->text(), "Whole toolpath");
      EXPECT_EQ(WarnButton(dlg, 2)->text(), "Cancel");
      EXPECT_TRUE(dlg->findChild<QLabel*>()->text().startsWith("There is a selection in the toolpath."));
      if (c.Button)
        WarnClick(dlg, c.Button);
      else
        WarnEscape(dlg);
    });
    EXPECT_EQ(RunMillRunSelWarn(nullptr), c.Answer);
  }
}

TEST(MillWZeroStartWarnDlg, AnswersStartMoveOrCancelAndTheBoxTogglesTheWarning) {
  TOptionsGuard options;
  struct TCase {
    int Button;  // 0: Escape
    bool Tick;
    int Answer, Switch;
  } const cases[] = {{6, false, 6, 1}, {1250, true, 1250, 0}, {2, false, 2, 1}, {0, true, 2, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Button);
    // Set back for each case, because a ticked case leaves 0.
    XOptions.IsShowWarnMillWpz = 1;
    TModalAnswerer answer([&c](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "453");
      EXPECT_EQ(WarnButton(dlg, 6)->text(), "Start");
      EXPECT_EQ(WarnButton(dlg, 1250)->text(), "Move to WP zero");
      // Cancel is the default button, so Enter does not start the work.
      EXPECT_TRUE(static_cast<QPushButton*>(WarnButton(dlg, 2))->isDefault());
      EXPECT_FALSE(WarnButton(dlg, 1495)->isChecked());
      if (c.Tick) WarnClick(dlg, 1495);
      if (c.Button)
        WarnClick(dlg, c.Button);
      else
        WarnEscape(dlg);
    });
    EXPECT_EQ(RunMillWZeroStartWarn(nullptr), c.Answer);
    // The last case ticks the box and leaves by Escape: the answer is 2 and the option still drops
    // to 0.
    EXPECT_EQ(XOptions.IsShowWarnMillWpz, c.Switch);
  }
}

}  // namespace

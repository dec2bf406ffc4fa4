// The picture-offset warning: its two answers, Esc, and the box that switches it off at once.

#include "work/ui/warn_stone_ofs_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/ui/modal_answerer.h"
#include "work/frame/work_frame.h"

namespace {

void ClickNumbered(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

TEST(WarnStoneOfsDlg, ItsButtonsEndItWithTheirNumbersAndEscWithTwo) {
  TOptionsGuard guard;
  XOptions.IsShowWarnStoneOfs = 1;
  // Each button ends the dialog with its own number, so the constant serves both as the control's
  // name and as the expected answer.
  for (const int id : {WARN_STONE_OFS_PREVIEW, WARN_STONE_OFS_START}) {
    TModalAnswerer answer([id](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "411");
      EXPECT_EQ(dlg->windowTitle(), "Warning");
      ClickNumbered(dlg, id);
    });
    EXPECT_EQ(RunWarnStoneOfsDlg(nullptr), id);
  }
  {
    TModalAnswerer answer([](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    EXPECT_EQ(RunWarnStoneOfsDlg(nullptr), 2);
  }
  // None of the runs touched the box, so the option is as it was set.
  EXPECT_EQ(XOptions.IsShowWarnStoneOfs, 1);
}

TEST(WarnStoneOfsDlg, TheBoxSwitchesTheWarningAsItIsClicked) {
  TOptionsGuard guard;
  XOptions.IsShowWarnStoneOfs = 1;
  // This dialog is never run modally, so a change of the option has to come from the click itself
  // and not from code that follows exec().
  CDlgWarnStoneOfs dlg(nullptr);
  auto* preview = dlg.findChild<QPushButton*>(QString::number(WARN_STONE_OFS_PREVIEW));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isDefault());
  auto* box = dlg.findChild<QCheckBox*>("1495");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Do not show this message again");
  box->click();
  EXPECT_EQ(XOptions.IsShowWarnStoneOfs, 0) << "at once, before the dialog ends";
  box->click();
  EXPECT_EQ(XOptions.IsShowWarnStoneOfs, 1);
  // The third click takes the option from 1 to 0 again, so that closing is tested with the warning
  // off.
  box->click();
  dlg.reject();
  // The plain QDialog::Rejected is 0; this dialog's reject() ends with 2, the same number that
  // Escape gives.
  EXPECT_EQ(dlg.result(), 2);
  EXPECT_EQ(XOptions.IsShowWarnStoneOfs, 0) << "closing keeps the switch";
}

}  // namespace

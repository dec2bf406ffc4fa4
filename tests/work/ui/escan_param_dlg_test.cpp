/*
 * Checks the contour scan's parameter dialog against the kEScanParams table, which gives each
 * edit's object name and its range. The tests type into the edits and call accept() directly; a
 * good set of values comes back through Values(), a bad one raises a message that the scripted UI
 * answers. Replies must therefore be queued before the call that asks.
 */
#include "work/ui/escan_param_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/frame/ui_services.h"
#include "common/ui/lst_edit.h"
#include "support/scripted_ui.h"

namespace {

class EScanParamDlg : public ::testing::Test {
 protected:
  CLstEdit* Edit(int i) {
    return Dlg.findChild<CLstEdit*>(kEScanParams[static_cast<size_t>(i)].Key);
  }
  void Fill(const TEScanValues& v) {
    for (int i = 0; i < ESCAN_PARAM_COUNT; ++i)
      Edit(i)->setText(QString::number(v[static_cast<size_t>(i)]));
  }
  // Declared before the dialog, so the scripted UI is in place when the dialog is built and is
  // still there when it is destroyed.
  TScriptedUi Ui;
  CDlgEScanParam Dlg{nullptr, DefaultEScanValues()};
};

TEST_F(EScanParamDlg, EveryRangeLimitIsTaken) {
  EXPECT_EQ(Dlg.objectName(), "985");
  EXPECT_EQ(Dlg.windowTitle(), "Scan workpiece contour");
  for (bool high : {false, true}) {
    TEScanValues v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = high ? kEScanParams[i].Max : kEScanParams[i].Min;
    Fill(v);
    Dlg.accept();
    EXPECT_EQ(Dlg.result(), QDialog::Accepted) << high;
    EXPECT_EQ(Dlg.Values(), v) << high;
    // Clears the result of the first pass; otherwise the second could pass on the old Accepted.
    Dlg.setResult(QDialog::Rejected);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(EScanParamDlg, OneBeyondARangeIsRefusedAndTheBoxGetsTheFocus) {
  Dlg.show();
  for (int i = 0; i < ESCAN_PARAM_COUNT; ++i) {
    const TEScanParamInfo& p = kEScanParams[static_cast<size_t>(i)];
    for (int beyond : {p.Min - 1, p.Max + 1}) {
      // Every box goes back to its default first, so the one under test is the only value out of
      // range.
      Fill(DefaultEScanValues());
      Edit(i)->setText(QString::number(beyond));
      Ui.Answer(IDOK);
      Dlg.accept();
      EXPECT_NE(Dlg.result(), QDialog::Accepted) << p.Key << " " << beyond;
      ASSERT_FALSE(Ui.Shown().empty());
      EXPECT_EQ(Ui.Shown().back().Text, "Wrong value, please correct");
      EXPECT_EQ(Dlg.focusWidget(), Edit(i)) << p.Key;
    }
  }
}

TEST_F(EScanParamDlg, ResetAsksAndFillsTheDefaults) {
  TEScanValues v{};
  for (size_t i = 0; i < v.size(); ++i) v[i] = kEScanParams[i].Min;
  Fill(v);
  auto* reset = Dlg.findChild<QPushButton*>("Reset");
  ASSERT_NE(reset, nullptr);
  Ui.Answer(IDNO);
  reset->click();
  // No must leave the typed minimum standing; one box stands for the rest.
  EXPECT_EQ(Edit(6)->text(), QString::number(kEScanParams[6].Min));
  Ui.Answer(IDYES);
  reset->click();
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // With the second button as default, a hasty Enter answers No and keeps the settings.
  EXPECT_NE(Ui.Shown()[0].Flags & MB_DEFBUTTON2, 0u);
  Dlg.accept();
  EXPECT_EQ(Dlg.Values(), (TEScanValues{100, 700, 700, 350, 1000, 1200, 1600, 2700, 50, 25}));
}

TEST_F(EScanParamDlg, TheSlopesFollowTheirPairs) {
  auto* edge = Dlg.findChild<QLabel*>("EdgeSlope");
  auto* plane = Dlg.findChild<QLabel*>("PlaneSlope");
  ASSERT_TRUE(edge && plane);
  // 26.6 degrees is the arctangent of 1/2, reached with the default values.
  EXPECT_EQ(plane->text(), "26.6 dgr");
  Edit(0)->setText("500");
  Edit(1)->setText("500");
  // Equal values give a ratio of 1, hence 45.0 degrees.
  EXPECT_EQ(edge->text(), "45.0 dgr");
  // Text that is no number blanks the slope rather than leaving the last angle on show.
  Edit(1)->setText("abc");
  EXPECT_EQ(edge->text(), "");
}

}  // namespace

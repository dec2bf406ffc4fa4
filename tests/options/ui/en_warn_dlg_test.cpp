// The Warnings list on the options' edit copy: its boxes, Reset's question and defaults, and
// what OK and Cancel store.

#include "options/ui/en_warn_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "common/frame/ui_services.h"
#include "options/warning_switches.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

// Each test starts from a known pattern in the global edit copy, kept in Copy for comparison, and
// TearDown puts the earlier contents back.
class EnWarnDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedEdit = XOptionsEdit;
    // Every other switch on, starting with 1.1 off: neither all defaults nor all one way.
    for (size_t i = 0; i < WarningSwitches().size(); ++i)
      XOptionsEdit.*WarningSwitches()[i].Key = static_cast<int>(i % 2);
    Copy = XOptionsEdit;
  }
  void TearDown() override { XOptionsEdit = SavedEdit; }

  static QCheckBox* Box(QWidget* dlg, int id) {
    return dlg->findChild<QCheckBox*>(QString::number(id));
  }
  static void Click(QWidget* dlg, int id) {
    auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << id;
    b->click();
  }
  // The boxes' states, in the order of the list.
  static std::vector<int> Boxes(QWidget* dlg) {
    std::vector<int> out;
    for (const TWarningSwitch& s : WarningSwitches()) {
      QCheckBox* b = Box(dlg, s.CheckBox);
      // A missing box gives -1, which equals neither state, so the comparison fails in its place
      // in the list and no null pointer is used.
      out.push_back(b ? (b->isChecked() ? 1 : 0) : -1);
    }
    return out;
  }
  static std::vector<int> Switches(const TOptions& o) {
    std::vector<int> out;
    for (const TWarningSwitch& s : WarningSwitches()) out.push_back(o.*s.Key);
    return out;
  }
  static std::vector<int> Defaults() {
    std::vector<int> out(N_WARNINGS, 1);
    // All warnings are on by default except the first two. The pattern from SetUp starts 0, 1, 0,
    // 1, so Reset visibly changes the second and third boxes, among others.
    out[0] = out[1] = 0;
    return out;
  }

  TOptionsGuard Guard;
  TScriptedUi Ui;
  TOptions SavedEdit;
  TOptions Copy;
};

TEST_F(EnWarnDlgTest, TheBoxesShowTheEditCopyWithTheirNumbersAndTexts) {
  // The options in force get the opposite value, so a dialog that read them instead of the edit
  // copy would show a wrong Turbo box.
  XOptions.IsShowWarnTurbo = 1 - XOptionsEdit.IsShowWarnTurbo;
  CDlgEnWarn dlg(nullptr);
  EXPECT_EQ(dlg.objectName(), "409");
  EXPECT_EQ(dlg.windowTitle(), "Warnings");
  EXPECT_EQ(Boxes(&dlg), Switches(Copy));
  EXPECT_EQ(Box(&dlg, 1574)->text(), "Turn on \"Turbo\" mode");
  EXPECT_EQ(Box(&dlg, 1513)->text(), "Workiece slope too big");
  EXPECT_EQ(Box(&dlg, 1564)->text(), "Different workiece zero points for scaning and milling");
  QStringList numbers;
  for (QLabel* l : dlg.findChildren<QLabel*>()) numbers << l->text();
  EXPECT_TRUE(numbers.contains("1.1.") && numbers.contains("2.12.") && numbers.contains("4.4."))
      << numbers.join(' ').toStdString();
}

TEST_F(EnWarnDlgTest, ResetAsksWithNoPreselectedAndShowsTheDefaultsWithoutStoringThem) {
  CDlgEnWarn dlg(nullptr);
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  Ui.Answer(IDNO);
  Click(&dlg, EN_WARN_RESET);
  EXPECT_EQ(Boxes(&dlg), Switches(Copy)) << "No keeps the boxes";
  Ui.Answer(IDYES);
  Click(&dlg, EN_WARN_RESET);
  EXPECT_EQ(Boxes(&dlg), Defaults());
  EXPECT_EQ(XOptionsEdit, Copy) << "nothing is stored before OK";
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // The mask cuts the default button out of the flags. The second button of a Yes/No question is
  // No, so pressing Enter by accident resets nothing.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
}

TEST_F(EnWarnDlgTest, ResetThenCancelChangesNothingAndOkStoresTheBoxes) {
  {
    CDlgEnWarn dlg(nullptr);
    Ui.Answer(IDYES);
    Click(&dlg, EN_WARN_RESET);
    Click(&dlg, 2);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(XOptionsEdit, Copy);
  }
  {
    // A new dialog on the unchanged copy, so what OK stores owes nothing to the Reset that was
    // cancelled.
    CDlgEnWarn dlg(nullptr);
    Ui.Answer(IDYES);
    Click(&dlg, EN_WARN_RESET);
    // Reset has switched this box on, so one click turns it off. It is entry 13 of the list,
    // counted from 0.
    Box(&dlg, 1581)->click();  // "Delete layer" off again by hand
    Click(&dlg, 1);
    EXPECT_EQ(dlg.result(), IDOK);
    std::vector<int> expected = Defaults();
    expected[13] = 0;
    EXPECT_EQ(Switches(XOptionsEdit), expected);
    // Only the switches changed in the copy.
    TOptions rest = XOptionsEdit;
    // With the switches put back to their first values, the whole record must equal Copy again; a
    // change to another field would show here.
    for (const TWarningSwitch& s : WarningSwitches()) rest.*s.Key = Copy.*s.Key;
    EXPECT_EQ(rest, Copy);
  }
}

}  // namespace

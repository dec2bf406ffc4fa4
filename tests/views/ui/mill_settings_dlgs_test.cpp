/*
 * Drives the tool and mill view settings dialogs through their controls, checking field text,
 * refusals, resets and what lands in XOptions. Values are typed into controls found by numeric id,
 * the reply to an expected message is queued in the scripted UI, and accept() or the reset button
 * is then called directly. A refused value must leave one message and the focus on the offending
 * field; an accepted one must reach XOptions.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "views/ui/mill_view_dlg.h"
#include "views/ui/tool_opt_dlg.h"
#include "views/toolpath_3d/tool_body.h"

namespace {

// The dialogs name each control with its decimal id, so the lookup goes by object name. EXPECT is
// used because gtest's ASSERT macros cannot sit in a function that returns a value.
template <class T>
T* MsControl(QWidget* dlg, int id) {
  auto* w = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QString MsText(QWidget* dlg, int id) {
  if (auto* label = dlg->findChild<QLabel*>(QString::number(id))) return label->text();
  if (auto* edit = dlg->findChild<QLineEdit*>(QString::number(id))) return edit->text();
  return "<none>";
}

// setText emits textChanged but not textEdited, unlike real typing.
void MsType(QWidget* dlg, int id, const char* text) {
  MsControl<QLineEdit>(dlg, id)->setText(text);
}

class MillSettingsDlgs : public ::testing::Test {
 protected:
  // QApplication::focusWidget() only reports a widget of the active window, so tests that check
  // the focus must come through here first. A failed ASSERT leaves this function only, not the
  // calling test.
  static void Show(QWidget* dlg) {
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  }
  TOptionsGuard Options;
  TScriptedUi Ui;
};

TEST_F(MillSettingsDlgs, ToolDefaultsShowTheCutterLength) {
  XOptions = TOptions();
  CDlgToolOpt dlg(nullptr, false);
  EXPECT_EQ(dlg.objectName(), "979");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_CUTTER_LENGTH), " 40.0");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_D), "6.0");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_PHI), "6.0");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_RTIP), "");
  EXPECT_FALSE(MsControl<QLineEdit>(&dlg, TOOL_OPT_RTIP)->isEnabled());
  MsType(&dlg, TOOL_OPT_HCYL, "30");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_CUTTER_LENGTH), " 50.0");
  // Radius 3 doubled equals the default diameter 6.0, and the length goes blank instead of showing
  // a number.
  MsType(&dlg, TOOL_OPT_R, "3");  // a ball as wide as the tool
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_CUTTER_LENGTH), "");
}

TEST_F(MillSettingsDlgs, ToolBrightnessOutOfRangeRefusedWithTheFocusThere) {
  for (const char* text : {"101", "-1", "bright"}) {
    SCOPED_TRACE(text);
    // A fresh script for each text, so the count of one message below holds per pass.
    TScriptedUi ui;
    CDlgToolOpt dlg(nullptr, false);
    Show(&dlg);
    MsType(&dlg, TOOL_OPT_BRIGHTNESS, text);
    // The reply has to be queued before accept(), which raises the message.
    ui.Answer(IDOK);
    dlg.accept();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), MsControl<QWidget>(&dlg, TOOL_OPT_BRIGHTNESS));
  }
  CDlgToolOpt dlg(nullptr, false);
  MsType(&dlg, TOOL_OPT_BRIGHTNESS, "100");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(XOptions.MillFadeTool3D, 100);
}

TEST_F(MillSettingsDlgs, TipAsWideAsTheToolRefused) {
  XOptions.Tool3D_Type = TOOL3D_CONE;
  {
    CDlgToolOpt dlg(nullptr, false);
    Show(&dlg);
    // The field holds a radius: 3.0 is exactly half of the 6.0 diameter, so equality is refused
    // too. 2.999 passes and is stored in thousandths, as 2999.
    MsType(&dlg, TOOL_OPT_RTIP, "3.0");
    Ui.Answer(IDOK);
    dlg.accept();
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text, "Tip diameter is greater than whole tool diameter");
    EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
    EXPECT_EQ(QApplication::focusWidget(), MsControl<QWidget>(&dlg, TOOL_OPT_RTIP));
    MsType(&dlg, TOOL_OPT_RTIP, "2.999");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_EQ(XOptions.Tool3D_RTip, 2999);
}

TEST_F(MillSettingsDlgs, CylinderNeedsLengthOnlyWithoutABall) {
  const struct {
    int Type;
    bool Ok;
  } cases[] = {{TOOL3D_CYL, false}, {TOOL3D_CYL_BALL, true}};
  for (const auto& c : cases) {
    TScriptedUi ui;
    XOptions.Tool3D_Type = c.Type;
    CDlgToolOpt dlg(nullptr, false);
    MsType(&dlg, TOOL_OPT_HCYL, c.Type == TOOL3D_CYL ? "0.05" : "0");
    // A reply is queued only for the plain cylinder, whose 0.05 is refused; with a ball even 0 is
    // accepted and stored.
    if (!c.Ok) ui.Answer(IDOK);
    dlg.accept();
    EXPECT_EQ(ui.Shown().empty(), c.Ok) << c.Type;
    if (c.Ok) {
      EXPECT_EQ(XOptions.Tool3D_Hcyl, 0);
    }
  }
}

TEST_F(MillSettingsDlgs, EngravingBlanksEveryToolFieldAndOkKeepsTheValues) {
  XOptions.MillFadeTool3D = 44;
  CDlgToolOpt dlg(nullptr, true);
  EXPECT_FALSE(MsControl<QComboBox>(&dlg, TOOL_OPT_TYPE)->isEnabled());
  for (int id : {TOOL_OPT_D, TOOL_OPT_R, TOOL_OPT_RTIP, TOOL_OPT_HCYL, TOOL_OPT_HSHANK,
                 TOOL_OPT_PHI, TOOL_OPT_BRIGHTNESS}) {
    EXPECT_EQ(MsText(&dlg, id), "") << id;
    EXPECT_FALSE(MsControl<QWidget>(&dlg, id)->isEnabled()) << id;
  }
  // The blanked fields must be neither validated nor written back: no message appears and
  // brightness stays 44.
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(XOptions.MillFadeTool3D, 44);
  EXPECT_EQ(XOptions.Tool3D_D, TOptions().Tool3D_D);
}

TEST_F(MillSettingsDlgs, ToolResetAsksAndGivesTheDefaults) {
  XOptions.Tool3D_D = 9000;
  CDlgToolOpt dlg(nullptr, false);
  auto* reset = MsControl<QAbstractButton>(&dlg, TOOL_OPT_RESET);
  // No leaves the 9000 thousandths on display as 9.0. Shown() keeps both questions, hence the
  // index 1 for the second.
  Ui.Answer(IDNO);
  reset->click();
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_D), "9.0");
  Ui.Answer(IDYES);
  reset->click();
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, "Reset settings to defaults?");
  EXPECT_EQ(MsText(&dlg, TOOL_OPT_D), "6.0");
}

TEST_F(MillSettingsDlgs, ViewSettingsTakeZeroToHundredAndInvertFading) {
  int applied = 0;
  auto* dlg = new CDlgMillViewOpt([&applied] { ++applied; });
  Show(dlg);
  EXPECT_EQ(dlg->objectName(), "451");
  EXPECT_FALSE(dlg->isModal());
  auto* points = MsControl<QCheckBox>(dlg, MILL_VIEW_SCAN_POINTS);
  EXPECT_FALSE(points->isEnabled());
  EXPECT_FALSE(points->isChecked());
  // 101 is just past the range, so the callback must not run; 100 and 0 then prove both ends
  // inclusive, with one call for the one successful accept().
  MsType(dlg, MILL_VIEW_DONE_EDIT, "101");
  Ui.Answer(IDOK);
  dlg->accept();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), MsControl<QWidget>(dlg, MILL_VIEW_DONE_EDIT));
  EXPECT_EQ(applied, 0);
  MsType(dlg, MILL_VIEW_DONE_EDIT, "100");
  MsType(dlg, MILL_VIEW_BASE_EDIT, "0");
  MsControl<QCheckBox>(dlg, MILL_VIEW_INVERT)->setChecked(true);
  dlg->accept();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(XOptions.MillFadeBase, 0);
  EXPECT_EQ(XOptions.MillFadeDone, 100);
  EXPECT_EQ(XOptions.IsMillFadeInv, 1);
  delete dlg;
}

TEST_F(MillSettingsDlgs, ViewResetGivesBackTheDefaults) {
  XOptions.MillFadeBase = 5;
  XOptions.IsMillFadeInv = 1;
  auto* dlg = new CDlgMillViewOpt({});
  Ui.Answer(IDYES);
  // No accept() follows, so the defaults are checked in the controls, not in XOptions.
  MsControl<QAbstractButton>(dlg, MILL_VIEW_RESET)->click();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(MsText(dlg, MILL_VIEW_BASE_EDIT), "30");
  EXPECT_EQ(MsText(dlg, MILL_VIEW_DONE_EDIT), "40");
  EXPECT_EQ(MsText(dlg, MILL_VIEW_UPPER_EDIT), "80");
  EXPECT_FALSE(MsControl<QCheckBox>(dlg, MILL_VIEW_INVERT)->isChecked());
  delete dlg;
}

}  // namespace

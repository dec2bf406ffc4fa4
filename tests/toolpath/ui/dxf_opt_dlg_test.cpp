// "Vector conversion settings" driven by its control numbers: the boxes in the display unit,
// a wrong value refused with the focus on its edit, OK writing the configuration, Reset then
// Cancel keeping the defaults unsaved, the layers-by-colour box of the milling open, and the
// dialog the conversions ask once the window has installed it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"
#include "toolpath/ui/dxf_opt_dlg.h"

namespace {

// Controls carry their decimal control number as object name, so the tests address them by id. A
// missing control, or one of another class than T, fails the test with its number but still
// returns null, so an id must exist on the dialog before the result is dereferenced.
template <class T>
T* DoControl(QWidget* dlg, int id) {
  auto* w = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QString DoText(QWidget* dlg, int id) {
  if (auto* label = dlg->findChild<QLabel*>(QString::number(id))) return label->text();
  if (auto* edit = dlg->findChild<QLineEdit*>(QString::number(id))) return edit->text();
  return "<none>";
}

void DoType(QWidget* dlg, int id, const char* text) {
  DoControl<QLineEdit>(dlg, id)->setText(text);
}

// Works for push buttons and check boxes through their common base. Qt ignores click() on a
// disabled button, so a click without effect can mean a disabled control.
void DoClick(QWidget* dlg, int id) { DoControl<QAbstractButton>(dlg, id)->click(); }

std::string DoCfgPath() { return GetDataPath(GetCfgFileName()); }

// The members are constructed before SetUp runs, so Options exists before the first change to
// XOptions. They are destroyed in reverse order, Ui first and Options last.
class DxfOptWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.CopyDxfImport(TOptions());
    XOptions.IsInches = 0;
  }
  // The window must be active, since QApplication::focusWidget() reports nothing for an inactive
  // one. ASSERT_TRUE needs a void function and on failure leaves only this helper, not the calling
  // test.
  static void Show(QWidget* dlg) {
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(DxfOptWindow, InInchesOneMillimetreShowsAsInchesAndOkStoresAndWrites) {
  XOptions.IsInches = 1;
  XOptions.IsDxfLyrColor = 0;
  CDlgDxfOpt dlg(false, nullptr);
  EXPECT_EQ(dlg.objectName(), "461");
  EXPECT_EQ(dlg.windowTitle(), "Vector conversion settings");
  // The default 1000 µm divided by 25400 is 0.03937, shown with four decimals. The feed below is
  // 10000 µm/s, or 0.3937 inch/s, shown with three.
  EXPECT_EQ(DoText(&dlg, DXF_Z_EDIT), "0.0394");
  EXPECT_EQ(DoText(&dlg, DXF_F_EDIT), "0.394");
  EXPECT_EQ(DoText(&dlg, DXF_S_EDIT), "10000");
  for (int unit : {DXF_Z_UNIT, DXF_ZFF_UNIT, DXF_CONNECT_UNIT})
    EXPECT_EQ(DoText(&dlg, unit), "inch") << unit;
  for (int unit : {DXF_F_UNIT, DXF_FZ_UNIT}) EXPECT_EQ(DoText(&dlg, unit), "inch/s") << unit;
  EXPECT_EQ(DoControl<QComboBox>(&dlg, DXF_WPZ_LIST)->currentText(), "left bottom");
  EXPECT_EQ(DoControl<QComboBox>(&dlg, DXF_UNITS_LIST)->currentText(), "millimeters");
  EXPECT_TRUE(DoControl<QCheckBox>(&dlg, DXF_SORT_CHECK)->isChecked());
  EXPECT_TRUE(DoControl<QCheckBox>(&dlg, DXF_G5_CHECK)->isChecked());
  EXPECT_FALSE(DoControl<QCheckBox>(&dlg, DXF_ORIG_CHECK)->isChecked());
  // The milling open does not offer layers by colour.
  auto* byColour = DoControl<QCheckBox>(&dlg, DXF_LYR_COLOR_CHECK);
  EXPECT_FALSE(byColour->isChecked());
  EXPECT_FALSE(byColour->isEnabled());

  DoType(&dlg, DXF_Z_EDIT, "0.05");
  DoControl<QComboBox>(&dlg, DXF_UNITS_LIST)->setCurrentIndex(DXF_UNITS_INCHES);
  DoClick(&dlg, IDOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(Ui.Shown().empty());
  // 0.05 inch times 25400 is 1270 µm: the options stay metric whatever the display unit.
  EXPECT_EQ(XOptions.DxfZ_Mkm, 1270);
  EXPECT_EQ(XOptions.IsDxfInches, 1);
  // The option was set to 0 and its box was disabled and unchecked, so on the milling open OK
  // itself sets 1 and does not take the state of the box.
  EXPECT_EQ(XOptions.IsDxfLyrColor, 1);
  // A default record holds 1000 and millimetres, so the values checked below can only come from
  // the file.
  TOptions written;
  ASSERT_TRUE(ReadCfgFile(DoCfgPath(), written));
  EXPECT_EQ(written.DxfZ_Mkm, 1270);
  EXPECT_EQ(written.IsDxfInches, 1);
}

TEST_F(DxfOptWindow, AWrongValueKeepsTheDialogOpenWithTheFocusOnItsEdit) {
  XOptions.IsDxfLyrColor = 0;
  CDlgDxfOpt dlg(true, nullptr);
  Show(&dlg);
  EXPECT_EQ(DoText(&dlg, DXF_Z_UNIT), "mm");
  EXPECT_EQ(DoText(&dlg, DXF_F_UNIT), "mm/s");
  auto* byColour = DoControl<QCheckBox>(&dlg, DXF_LYR_COLOR_CHECK);
  EXPECT_TRUE(byColour->isEnabled());
  EXPECT_FALSE(byColour->isChecked());
  // Two wrong values at once show the order of the checks: the feed is refused first, the digits
  // only once the feed passes. 0.005 mm/s is 5 µm/s and refused, while 0.01 mm/s is 10 µm/s and
  // accepted.
  DoType(&dlg, DXF_F_EDIT, "0.005");
  DoType(&dlg, DXF_NDIGITS_EDIT, "7");
  // The reply to the message box has to be queued before the click that raises it.
  Ui.Answer(IDOK);
  DoClick(&dlg, IDOK);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), DoControl<QWidget>(&dlg, DXF_F_EDIT));
  DoType(&dlg, DXF_F_EDIT, "0.01");
  Ui.Answer(IDOK);
  DoClick(&dlg, IDOK);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), DoControl<QWidget>(&dlg, DXF_NDIGITS_EDIT));
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, "Wrong value, please correct");
  // The feed box already holds a valid 0.01 here, yet the option is still 10000: nothing is stored
  // until every box passes.
  EXPECT_EQ(XOptions.DxfF_MkmS, 10000);
  EXPECT_FALSE(std::filesystem::exists(DoCfgPath()));

  DoType(&dlg, DXF_NDIGITS_EDIT, "6");
  DoClick(&dlg, IDOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(XOptions.DxfF_MkmS, 10);
  EXPECT_EQ(XOptions.DxfNDigits, 6);
  EXPECT_EQ(XOptions.IsDxfLyrColor, 0);
  EXPECT_TRUE(std::filesystem::exists(DoCfgPath()));
}

TEST_F(DxfOptWindow, ResetThenCancelKeepsTheDefaultsForThisRunUnsaved) {
  // Values away from the defaults, so that the reset shows in an edit, a check box and a list.
  XOptions.DxfZ_Mkm = 4000;
  XOptions.IsDxfSort = 0;
  XOptions.DxfWpzPos = 6;
  CDlgDxfOpt dlg(false, nullptr);
  EXPECT_EQ(DoText(&dlg, DXF_Z_EDIT), "4.000");
  Ui.Answer(IDNO);
  DoClick(&dlg, DXF_RESET);
  EXPECT_EQ(DoText(&dlg, DXF_Z_EDIT), "4.000");
  // An edit typed but not stored is overwritten by the reset as well.
  DoType(&dlg, DXF_ZFF_EDIT, "9");
  Ui.Answer(IDYES);
  DoClick(&dlg, DXF_RESET);
  EXPECT_EQ(DoText(&dlg, DXF_Z_EDIT), "1.000");
  EXPECT_EQ(DoText(&dlg, DXF_ZFF_EDIT), "2.000");
  EXPECT_TRUE(DoControl<QCheckBox>(&dlg, DXF_SORT_CHECK)->isChecked());
  EXPECT_EQ(DoControl<QComboBox>(&dlg, DXF_WPZ_LIST)->currentIndex(), 1);
  EXPECT_FALSE(DoControl<QCheckBox>(&dlg, DXF_LYR_COLOR_CHECK)->isChecked());
  DoClick(&dlg, IDCANCEL);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  // Cancel does not bring back 4000: a confirmed Reset writes the defaults to the options at once,
  // and only the configuration file is left alone.
  EXPECT_EQ(XOptions.DxfZ_Mkm, 1000);
  EXPECT_EQ(XOptions.IsDxfSort, 1);
  EXPECT_EQ(XOptions.DxfWpzPos, 1);
  EXPECT_FALSE(std::filesystem::exists(DoCfgPath()));
}

TEST_F(DxfOptWindow, TheInstalledDialogAnswersTheConversions) {
  EXPECT_EQ(DxfOptDlg().Run(false), DXF_OPT_CANCEL);
  InstallDxfOptDlg();
  // Cancel comes first because the OK pass leaves 12000 in the options, and the cancelled pass
  // expects the default 10000.
  for (bool ok : {false, true}) {
    // Run blocks until the dialog closes, so the answerer must be in place before the call.
    TModalAnswerer answer([ok](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "461");
      EXPECT_FALSE(DoControl<QCheckBox>(modal, DXF_LYR_COLOR_CHECK)->isEnabled());
      DoType(modal, DXF_S_EDIT, "12000");
      DoClick(modal, ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(DxfOptDlg().Run(false), ok ? DXF_OPT_OK : DXF_OPT_CANCEL);
    EXPECT_EQ(XOptions.DxfS_Rpm, ok ? 12000 : 10000);
  }
  // Uninstalling brings back the plain Cancel reply, so no later test in this process meets the
  // dialog.
  UninstallDxfOptDlg();
  EXPECT_EQ(DxfOptDlg().Run(false), DXF_OPT_CANCEL);
}

}  // namespace

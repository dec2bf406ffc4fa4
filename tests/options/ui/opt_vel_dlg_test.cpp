// The "Velocities" page over the real Options dialog: opened from its button, its fields read
// in millimetres and inches, refused with 838 and the focus on them, speeds the step timer
// cannot run corrected with 206, Reset, the whole edit copy put in force on OK, and the
// settings that differ from the controller's painted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "common/ui/lst_edit.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/opt_page_format.h"
#include "options/ui/opt_vel_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "shell/command_ids.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

// Works the velocity page as a user would and compares three things: the text in its fields, the
// edit copy XOptionsEdit and the options in force, XOptions. Open fills the edit copy from
// XOptions, so a test sets XOptions, units included, before Open and changes the edit copy alone
// after it. Some tests build the page themselves over the open dialog; others let the dialog open
// it and act from a TModalAnswerer. Control 1 is OK, 2 Cancel and 3 Reset.
class VelocityPageTest : public OptionsDialogTest {
 protected:
  std::unique_ptr<COptVelDlg> OpenVelPage(CDlgOptions& dlg) {
    auto page = std::make_unique<COptVelDlg>(dlg);
    page->show();
    return page;
  }
  static std::string VelText(QWidget* page, int id) {
    return Find<QLineEdit>(page, id)->text().toStdString();
  }
};

struct TVelPageCase {
  int Control;
  const char* Text;
  bool Inches;
  // A pointer to member lets one loop read the same field from both XOptionsEdit and XOptions.
  int TOptions::*Field;
  std::optional<int> Want;  // none: refused with 838 and the focus on the field
};

TEST_F(VelocityPageTest, TypedValuesAreStoredOrRefusedWithTheFocusOnThem) {
  XOptions.VMax = 5000;
  // Speeds follow the unit: 10 inches is 10 x 25.4 = 254 mm, and 197 inches is 5003.8 mm, just
  // over VMax. The AccV0 fields ignore it, so 600 stays 600 in inch mode. 12.6 rounds to 13.
  const std::vector<TVelPageCase> cases = {
      {1225, "10", true, &TOptions::VxSlow, 254},
      {1225, "10", false, &TOptions::VxSlow, 10},
      {1225, "5001", false, &TOptions::VxSlow, {}},
      {1223, "197", true, &TOptions::VxFast, {}},
      {1240, "500", false, &TOptions::VzSlow, 500},
      {1246, "0", false, &TOptions::TDelayAfterMoveMs, 0},
      {1246, "5001", false, &TOptions::TDelayAfterMoveMs, {}},
      {1871, "9", true, &TOptions::AccV0_X, {}},
      {1871, "6001", false, &TOptions::AccV0_X, {}},
      {1873, "600", true, &TOptions::AccV0_Z, 600},
      {1062, "12.6", false, &TOptions::VContourOvr, 13},
      {1060, "x", false, &TOptions::VContour, {}},
  };
  for (const TVelPageCase& c : cases) {
    TScriptedUi ui;
    XOptions.IsInches = c.Inches ? 1 : 0;
    auto dlg = Open(OPTDLG_NO_MACHINE);
    auto page = OpenVelPage(*dlg);
    // Read again for each row, because accepted rows stay in force: the second puts 10 in
    // XOptions, so 10 is what the refused 5001 must leave behind.
    const int before = XOptionsEdit.*c.Field;
    Type(page.get(), c.Control, c.Text);
    // The message comes up inside Click, so its answer has to be queued beforehand.
    if (!c.Want) ui.Answer(IDOK);
    Click(page.get(), 1);
    if (c.Want) {
      EXPECT_FALSE(page->isVisible()) << c.Control << " " << c.Text;
      EXPECT_EQ(XOptionsEdit.*c.Field, *c.Want) << c.Control << " " << c.Text;
      EXPECT_EQ(XOptions.*c.Field, *c.Want) << "the edit copy is in force";
      EXPECT_TRUE(ui.Shown().empty());
      continue;
    }
    EXPECT_TRUE(page->isVisible()) << c.Control << " " << c.Text;
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Control << " " << c.Text;
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(ui.Shown()[0].Text.rfind("Wrong value, please correct\n\n", 0), 0u) << "names its field";
    EXPECT_EQ(page->focusWidget(), Find<QWidget>(page.get(), c.Control)) << c.Text;
    EXPECT_EQ(XOptionsEdit.*c.Field, before);
    page->reject();
    Click(dlg.get(), 2);
  }
}

TEST_F(VelocityPageTest, InchesShowOneDecimalAndStartVelocitiesStayInMillimetres) {
  XOptions.IsInches = 1;
  XOptions.VxSlow = 254;
  XOptions.AccV0_Y = 300;
  XOptions.VContour = 1200;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenVelPage(*dlg);
  EXPECT_EQ(VelText(page.get(), 1225), "10.0");
  EXPECT_EQ(VelText(page.get(), 1872), "300");
  EXPECT_EQ(VelText(page.get(), 1060), "47.2");
  auto* slow = Find<CLstEdit>(page.get(), 1225);
  slow->StepValue(false, 1, false);
  EXPECT_EQ(slow->text(), "10.1") << "a tenth of an inch a step";
  Click(page.get(), 1);
  // 10.1 inches is 256.54 mm, stored as 257; 257 / 25.4 = 10.118 still shows as 10.1.
  EXPECT_EQ(XOptionsEdit.VxSlow, 257);
  EXPECT_EQ(VelText(page.get(), 1225), "10.1");
  Click(dlg.get(), 2);
}

TEST_F(VelocityPageTest, ACorrectedSpeedIsReportedShownAndTheSecondOkCloses) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // A speed the step timer cannot run so slowly: one step per period is its least.
  XOptionsEdit.StepZ = 3200;
  auto page = OpenVelPage(*dlg);
  Type(page.get(), 1240, "1");
  ui.Answer(IDOK);
  Click(page.get(), 1);
  ASSERT_TRUE(page->isVisible());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_NE(ui.Shown()[0].Text.find("Some values are fixed for the next parameter groups:"),
            std::string::npos);
  EXPECT_NE(ui.Shown()[0].Text.find("Velocities"), std::string::npos);
  EXPECT_GT(XOptionsEdit.VzSlow, 1);
  EXPECT_EQ(VelText(page.get(), 1240), std::to_string(XOptionsEdit.VzSlow));
  // The field now holds the corrected speed, so this OK finds nothing to fix and raises no second
  // message.
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(ui.Shown().size(), 1u);
  Click(dlg.get(), 2);
}

TEST_F(VelocityPageTest, CancelAfterResetKeepsTheDefaultsInTheEditCopy) {
  TScriptedUi ui;
  XOptions.VxSlow = 123;
  XOptions.VContourOvr = 77;
  TOptions defaults = XOptions;
  SetCfgGroupDefaults(defaults, OG_VELOCITY);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenVelPage(*dlg);
  // No leaves the edit copy alone. Yes, below, writes the defaults into it at once, so the page's
  // Cancel does not take them back.
  ui.Answer(IDNO);
  Click(page.get(), 3);
  EXPECT_EQ(XOptionsEdit.VxSlow, 123);
  ui.Answer(IDYES);
  Click(page.get(), 3);
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Flags, unsigned{MB_YESNO | MB_DEFBUTTON2});
  EXPECT_EQ(VelText(page.get(), 1225), std::to_string(defaults.VxSlow));
  Click(page.get(), 2);
  EXPECT_EQ(XOptionsEdit.VxSlow, defaults.VxSlow);
  EXPECT_EQ(XOptionsEdit.VContourOvr, defaults.VContourOvr);
  EXPECT_EQ(XOptions.VxSlow, 123) << "Cancel puts nothing in force";
  Click(dlg.get(), 2);
}

TEST_F(VelocityPageTest, TheButtonGathersTheMainPageAndOkPutsTheWholeCopyInForceForGood) {
  TScriptedUi ui;
  const int stepX = XOptions.StepX;
  {
    // Both windows are modal, and the call that opens one returns only when it is closed. Each
    // handler must therefore be in place before the click or trigger that needs it, which is why
    // they are nested.
    TModalAnswerer options([](QWidget* m) {
      Type(m, IDC_OPT_STEP_X, "0.05");
      {
        TModalAnswerer page([](QWidget* p) {
          EXPECT_EQ(p->windowTitle(), "Velocities");
          Type(p, 1235, "321");
          Click(p, 1);
        });
        Click(m, IDC_OPT_VELOCITIES);
      }
      Click(m, 2);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  EXPECT_EQ(XOptions.VySlow, 321) << "kept after the Options dialog's Cancel";
  EXPECT_EQ(XOptions.StepX, 800) << "the main page gathered before the page opened";
  EXPECT_NE(stepX, 800);
}

TEST_F(VelocityPageTest, DifferingSpeedsOpenThePageAtOnceAndArePainted) {
  TScriptedUi ui;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // Bits 0, 10 and 8; the first two account for the painted fields 1223 and 1872.
    gWorkThread.Results.SetDifWords[OPTDIF_VELOCITY] = 0x1 | 0x400 | 0x100;
  }
  std::map<int, QRgb> painted;
  std::map<int, bool> filled;
  auto look = [&](QWidget* m) {
    EXPECT_EQ(m->windowTitle(), "Velocities");
    for (int id : {1223, 1872, 1225, 1060, 1062}) {
      auto* w = Find<QWidget>(m, id);
      painted[id] = w->palette().color(QPalette::Base).rgb();
      filled[id] = w->autoFillBackground();
    }
    Click(m, 2);
  };
  {
    // The page comes up by itself during Open, so the answerer must already be waiting.
    TModalAnswerer page(look);
    auto dlg = Open(OPTDLG_NO_MACHINE);
    Click(dlg.get(), 2);
  }
  // QRgb is 0xAARRGGBB: opaque yellow here, opaque pink below once IsSettingsFromMx is set.
  EXPECT_EQ(painted[1223], 0xFFFFFF50u);
  EXPECT_EQ(painted[1872], 0xFFFFFF50u);
  EXPECT_TRUE(filled[1223]);
  EXPECT_FALSE(filled[1225]);
  EXPECT_FALSE(filled[1060]) << "bit 8 paints nothing";
  EXPECT_FALSE(filled[1062]);
  gWorkThread.Results.IsSettingsFromMx = true;
  {
    TModalAnswerer page(look);
    auto dlg = Open(OPTDLG_NO_MACHINE);
    Click(dlg.get(), 2);
  }
  EXPECT_EQ(painted[1223], 0xFFFFC0C0u);
}

TEST_F(VelocityPageTest, APageOpenedAfterTheUnitsChangeShowsTheNewUnit) {
  XOptions.IsInches = 0;
  XOptions.VyWork = 254;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // So far the unit is only a choice on the main page. Pressing the button gathers it, and 254 mm
  // then reads 254 / 25.4 = 10.0.
  Choose(dlg.get(), IDC_OPT_UNITS, 1);
  std::string shown;
  {
    TModalAnswerer page([&shown](QWidget* m) {
      shown = Find<QLineEdit>(m, 1245)->text().toStdString();
      Click(m, 2);
    });
    Click(dlg.get(), IDC_OPT_VELOCITIES);
  }
  EXPECT_EQ(shown, "10.0");
  Click(dlg.get(), 2);
}

}  // namespace

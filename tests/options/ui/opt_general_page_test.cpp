// "Vorblen settings": its eight boxes on the edit copy's fields, what OK and Cancel store, and
// Reset's question and defaults; opened from the Options dialog's button.

#include "options/ui/opt_general_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/ui/modal_answerer.h"

namespace {

// Checks a settings page by comparing two vectors built in the order of GeneralSwitches(): the
// states of the check boxes and the int fields of a record. The page is either constructed
// directly on an open Options dialog or opened by that dialog's button while a window answerer
// presses its controls. XOptionsEdit is the shared record: it is filled before the page is built,
// because the boxes take their states during construction, and it is compared again after OK,
// Cancel or Reset.
class GeneralPageTest : public OptionsDialogTest {
 protected:
  static QCheckBox* Box(QWidget* d, int id) {
    return d->findChild<QCheckBox*>(QString::number(id));
  }
  // A missing box gives -1, which no field holding 0 or 1 can equal, so a comparison with Fields
  // fails instead of passing over it.
  static std::vector<int> Boxes(QWidget* d) {
    std::vector<int> out;
    for (const TGeneralSwitch& s : GeneralSwitches()) {
      QCheckBox* b = Box(d, s.Id);
      out.push_back(b ? (b->isChecked() ? 1 : 0) : -1);
    }
    return out;
  }
  static std::vector<int> Fields(const TOptions& o) {
    std::vector<int> out;
    for (const TGeneralSwitch& s : GeneralSwitches()) out.push_back(o.*s.Field);
    return out;
  }
  static void Press(QWidget* d, int id) {
    auto* b = d->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << id;
    b->click();
  }
  // Every other switch on, starting with the first off: neither the defaults nor all one way.
  static void Alternate(TOptions& o) {
    for (size_t i = 0; i < GeneralSwitches().size(); ++i)
      o.*GeneralSwitches()[i].Field = static_cast<int>(i % 2);
  }
};

TEST_F(GeneralPageTest, TheBoxesShowTheFieldsWithTheirNumbersAndLabels) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  Alternate(XOptionsEdit);
  CDlgOptVorblen page(*dlg);
  EXPECT_EQ(page.objectName(), "987");
  EXPECT_EQ(page.windowTitle(), "Vorblen settings");
  EXPECT_EQ(Boxes(&page), Fields(XOptionsEdit));
  EXPECT_EQ(Box(&page, 1160)->text(), "Return to workpiece zero");
  EXPECT_EQ(Box(&page, 2193)->text(), "Create layers by colors as paste");
  // Boxes and Fields both go through GeneralSwitches(), so they would agree even if a row named
  // the wrong field. This separate list pins the numbers, the fields and their order.
  const std::vector<std::pair<int, int TOptions::*>> map = {
      {1160, &TOptions::IsReturnFinish}, {1157, &TOptions::IsExtViewEnable},
      {1171, &TOptions::IsStoneCrossCheck}, {1164, &TOptions::IsCellAsDef},
      {1137, &TOptions::IsRareOff},      {1172, &TOptions::IsBigIcons},
      {2192, &TOptions::IsDxfSort},      {2193, &TOptions::IsDxfLyrColor}};
  ASSERT_EQ(map.size(), GeneralSwitches().size());
  for (size_t i = 0; i < map.size(); ++i) {
    EXPECT_EQ(GeneralSwitches()[i].Id, map[i].first);
    EXPECT_EQ(GeneralSwitches()[i].Field, map[i].second) << map[i].first;
  }
  page.reject();
  Click(dlg.get(), 2);
}

TEST_F(GeneralPageTest, OkStoresTheBoxesAndCancelStoresNothing) {
  TScriptedUi ui;
  Alternate(XOptions);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const std::vector<int> before = Fields(XOptionsEdit);
  {
    // Installed before the click, because the page opens and closes within it.
    TWindowAnswerer page(OPT_GENERAL_PAGE_ID, [](QWidget* d) {
      Press(d, 1160);
      Press(d, 2193);
      Press(d, 2);
    });
    Click(dlg.get(), IDC_OPT_GENERAL);
  }
  EXPECT_EQ(Fields(XOptionsEdit), before);
  {
    TWindowAnswerer page(OPT_GENERAL_PAGE_ID, [](QWidget* d) {
      Press(d, 1160);
      Press(d, 2193);
      Press(d, 1);
    });
    Click(dlg.get(), IDC_OPT_GENERAL);
  }
  std::vector<int> expected = before;
  // Alternate sets the first switch to 0 and the eighth to 1, so the two presses turn one on and
  // the other off, and both directions are seen to be stored.
  expected.front() = 1 - expected.front();
  expected.back() = 1 - expected.back();
  EXPECT_EQ(Fields(XOptionsEdit), expected);
  EXPECT_TRUE(ui.Shown().empty());
  Click(dlg.get(), 2);
}

TEST_F(GeneralPageTest, ResetAsksWithNoPreselectedAndShowsTheGroupsDefaults) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  Alternate(XOptionsEdit);
  const std::vector<int> before = Fields(XOptionsEdit);
  TOptions defaults = XOptionsEdit;
  SetCfgGroupDefaults(defaults, OG_GENERAL);
  // If the pattern happened to equal the defaults, the checks after Yes would prove nothing.
  ASSERT_NE(Fields(defaults), before);
  CDlgOptVorblen page(*dlg);
  ui.Answer(IDNO);
  Press(&page, OPT_GENERAL_RESET);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_NE(ui.Shown()[0].Flags & MB_DEFBUTTON2, 0u);
  EXPECT_EQ(Boxes(&page), before);
  ui.Answer(IDYES);
  Press(&page, OPT_GENERAL_RESET);
  EXPECT_EQ(Boxes(&page), Fields(defaults));
  // Yes changes the edit copy at once, without waiting for OK.
  EXPECT_EQ(Fields(XOptionsEdit), Fields(defaults));
  page.reject();
  Click(dlg.get(), 2);
}

}  // namespace

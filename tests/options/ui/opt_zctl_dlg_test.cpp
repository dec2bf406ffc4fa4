// The "Additional settings" page of the level sensor over the real Options dialog: read back
// at the precision shown, refused with 838 and the focus, the sensor kinds' presets with the
// custom mark and question 118, Reset, the hints, the painted labels and the main page's
// sensor text afterwards.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "common/ui/lst_edit.h"
#include "options/opt_page_format.h"
#include "options/ui/opt_zctl_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "options/zctl_fields.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

// Works the level sensor's page and checks its fields, hints and label marks against the record
// ZCtl, an array of words with the sensor kind and its changed bit in one of them. Tests name a
// field by its word and FindZCtlField gives the control. The page's OK writes only the edit copy
// XOptionsEdit, so XOptions, set before Open, is the starting point of each new dialog. Items 0, 1
// and 2 of the kind list are T2, T1 and LD.
class ZCtlPageTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    // Comes after the base SetUp, so each test starts from an unchanged T2 preset and alters only
    // the words it is about.
    SetZCtlDefaultsByKind(XOptions.ZCtl, ZCTL_KIND_T2, 0);
  }
  std::unique_ptr<COptZCtlDlg> OpenZPage(CDlgOptions& dlg) {
    auto page = std::make_unique<COptZCtlDlg>(dlg);
    page->show();
    return page;
  }
  static void TypeWord(QWidget* page, int word, const char* text) {
    Type(page, FindZCtlField(word)->Control, text);
  }
  // A QLabel knows its buddy but a field does not know its label, so the labels are searched for
  // the one pointing at the field.
  static QLabel* LabelOf(QWidget* page, int control) {
    QWidget* field = page->findChild<QWidget*>(QString::number(control));
    for (QLabel* l : page->findChildren<QLabel*>())
      if (l->buddy() == field) return l;
    ADD_FAILURE() << control;
    return nullptr;
  }
  static std::string HintText(QWidget* page, int id) {
    return Find<QLabel>(page, id)->text().toStdString();
  }
  static void ChooseKind(QWidget* page, int item) {
    auto* c = Find<QComboBox>(page, ZCTL_COMBO);
    c->setCurrentIndex(item);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand.
    emit c->activated(item);
  }
};

struct TZPageCase {
  int Word;
  const char* Text;
  int Want;  // the stored value; -1: refused, the focus on the field
};

TEST_F(ZCtlPageTest, OkStoresAtThePrecisionShownOrRefusesWithTheFocus) {
  // Each word has its own scale: 3.51 x 1024 = 3594.24, stored as 3594; 1.5 x 1600 = 2400; 0.1 x
  // 1000000 = 100000; 20 x 1000 = 20000, the least travel its hint allows. An empty field is
  // refused, not read as zero.
  const std::vector<TZPageCase> cases = {
      {ZW_KT, "3.50", 3584}, {ZW_KT, "3.51", 3594},    {ZW_DTH_AMAX, "1.5", 2400},
      {ZW_TH_MAX, "30", -1}, {ZW_T_REQ, "341", -1},    {0, "0.1", 100000},
      {0, "", -1},           {ZW_Z_MOVE, "20", 20000}, {26, "3", -1},
  };
  for (const TZPageCase& c : cases) {
    TScriptedUi ui;
    const TOptions inForce = XOptions;
    auto dlg = Open(OPTDLG_NO_MACHINE);
    auto page = OpenZPage(*dlg);
    TypeWord(page.get(), c.Word, c.Text);
    if (c.Want < 0) ui.Answer(IDOK);
    Click(page.get(), 1);
    if (c.Want >= 0) {
      EXPECT_FALSE(page->isVisible()) << c.Word << " " << c.Text;
      EXPECT_EQ(XOptionsEdit.ZCtl.Val[static_cast<size_t>(c.Word)], c.Want) << c.Text;
      EXPECT_EQ(XOptions.ZCtl, inForce.ZCtl) << "nothing reaches the options in force";
      continue;
    }
    EXPECT_TRUE(page->isVisible()) << c.Word << " " << c.Text;
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
    EXPECT_EQ(ui.Shown()[0].Text.rfind("Wrong value, please correct\n\n", 0), 0u) << "names its field";
    EXPECT_EQ(page->focusWidget(), Find<QWidget>(page.get(), FindZCtlField(c.Word)->Control))
        << c.Word << " " << c.Text;
    page->reject();
    Click(dlg.get(), 2);
  }
}

TEST_F(ZCtlPageTest, HintsFollowTheTypedCountsAndTheRequestPeriod) {
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenZPage(*dlg);
  // The period comes first because the hints multiply by it: 25 x 200 us = 5.000 ms. A count of 0
  // still gives one period, 0.200 ms.
  TypeWord(page.get(), ZW_T_REQ, "200");
  TypeWord(page.get(), ZW_N_OUT, "25");
  EXPECT_EQ(HintText(page.get(), ZCTL_OUT_HINT), "5.000 ms");
  TypeWord(page.get(), ZW_N_OUT, "0");
  EXPECT_EQ(HintText(page.get(), ZCTL_OUT_HINT), "0.200 ms");
  TypeWord(page.get(), ZW_N_OUTSURF, "10");
  EXPECT_EQ(HintText(page.get(), ZCTL_OUTSURF_HINT), "2.000 ms");
  TypeWord(page.get(), ZW_N_CTL, "5");
  EXPECT_EQ(HintText(page.get(), ZCTL_CTL_HINT), "4.000 ms");  // 5 x 4 x 200 us
  EXPECT_NE(HintText(page.get(), ZCTL_SPEED_HINT).find(" mm/min"), std::string::npos);
  // Without a readable period the computed hints go blank, while those stating a range or an off
  // value stay.
  TypeWord(page.get(), ZW_T_REQ, "abc");
  EXPECT_EQ(HintText(page.get(), ZCTL_OUT_HINT), "");
  EXPECT_EQ(HintText(page.get(), ZCTL_SPEED_HINT), "");
  EXPECT_EQ(HintText(page.get(), ZCTL_ZMOVE_HINT), "mm (20..500)");
  EXPECT_EQ(HintText(page.get(), ZCTL_THMIN_HINT), "mks,(4 = off)");
  page->reject();
  Click(dlg.get(), 2);
}

TEST_F(ZCtlPageTest, TheCustomMarkFollowsThePresetOfTheKind) {
  // The bit says changed although the values are still a preset's. The mark on the kind follows
  // the bit, the star on a value's label follows a comparison with the preset, so only the kind is
  // marked.
  XOptions.ZCtl.Val[ZW_KIND] = ZCTL_KIND_T1 | ZCTL_MODIFIED_BIT;
  {
    auto dlg = Open(OPTDLG_NO_MACHINE);
    auto page = OpenZPage(*dlg);
    EXPECT_EQ(HintText(page.get(), ZCTL_CUSTOM_LABEL), " changed");
    EXPECT_EQ(LabelOf(page.get(), ZCTL_COMBO)->text(), "Sensor type: *");
    EXPECT_EQ(LabelOf(page.get(), 1395)->text(), " 1.1. R_LIM =");
    // OK works the bit out again from the values: dropped here, set below once word 12 becomes 13.
    Click(page.get(), 1);
    EXPECT_EQ(XOptionsEdit.ZCtl.Val[ZW_KIND], ZCTL_KIND_T1) << "values 0..12 are T1's";
    Click(dlg.get(), 2);
  }
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenZPage(*dlg);
  TypeWord(page.get(), 12, "13");
  Click(page.get(), 1);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[ZW_KIND], ZCTL_KIND_T1 | ZCTL_MODIFIED_BIT);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[12], 13);
  Click(dlg.get(), 2);
}

TEST_F(ZCtlPageTest, AnotherKindOnACustomRecordAsksFirstAndNoKeepsEverything) {
  TScriptedUi ui;
  XOptions.ZCtl.Val[0] = 8000000;
  XOptions.ZCtl.Val[ZW_KIND] = ZCTL_KIND_T2 | ZCTL_MODIFIED_BIT;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenZPage(*dlg);
  EXPECT_EQ(LabelOf(page.get(), 1395)->text(), " 1.1. R_LIM = *");
  ui.Answer(IDNO);
  ChooseKind(page.get(), 2);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "All previously changed parameters will be cancelled. Continue?");
  EXPECT_EQ(ui.Shown()[0].Flags, unsigned{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2});
  // ChooseKind has already moved the list to item 2 when the question comes, so No has to move it
  // back.
  EXPECT_EQ(Find<QComboBox>(page.get(), ZCTL_COMBO)->currentIndex(), 0);
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1395)->text(), "8.000");

  ui.Answer(IDYES);
  ChooseKind(page.get(), 2);
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1395)->text(), "20.000");
  EXPECT_EQ(LabelOf(page.get(), 1395)->text(), " 1.1. R_LIM =");
  EXPECT_EQ(HintText(page.get(), ZCTL_CUSTOM_LABEL), "");
  Click(page.get(), 1);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[ZW_KIND], ZCTL_KIND_LD);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[11], 1000);
  Click(dlg.get(), 2);
}

TEST_F(ZCtlPageTest, ResetAsksTwiceOnACustomRecordAndTakesThePowerSourcesAmplitude) {
  TScriptedUi ui;
  XOptions.Pwr = 1;
  XOptions.ZCtl.Val[5] = 7;
  XOptions.ZCtl.Val[ZW_KIND] = ZCTL_KIND_LD | ZCTL_MODIFIED_BIT;
  XOptions.ZCtl.Val[30] = 4242;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenZPage(*dlg);
  // Reset asks its own question first, then the one about losing changes, and the answers are used
  // in that order. No to the second must keep the 7.
  ui.Answer(IDYES);
  ui.Answer(IDNO);
  Click(page.get(), 1399);
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1390)->text(), "7");
  ui.Answer(IDYES);
  ui.Answer(IDYES);
  Click(page.get(), 1399);
  ASSERT_EQ(ui.Shown().size(), 4u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(ui.Shown()[0].Flags, unsigned{MB_YESNO | MB_DEFBUTTON2});
  EXPECT_EQ(ui.Shown()[1].Text, "All previously changed parameters will be cancelled. Continue?");
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1390)->text(), "3");
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1404)->text(), "8.000");
  // Reset returns to the preset of the kind already chosen, so the list stays on LD.
  EXPECT_EQ(Find<QComboBox>(page.get(), ZCTL_COMBO)->currentIndex(), 2);
  Click(page.get(), 1);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[ZW_KIND], ZCTL_KIND_LD);
  EXPECT_EQ(XOptionsEdit.ZCtl.Val[30], 4242) << "words after the named ones are carried";
  Click(dlg.get(), 2);
}

TEST_F(ZCtlPageTest, TheButtonOpensThePageAndTheMainPageShowsTheKindAfterwards) {
  TScriptedUi ui;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // Bit n marks word n of the record, so word 1 stays unpainted.
    gWorkThread.Results.SetDifWords[OPTDIF_ZCTL] = (1 << 0) | (1 << ZW_KIND) | (1 << ZW_KT);
  }
  bool r0 = false, kind = false, kt = false, r1 = false;
  // Called on the spot, so that the answerer covers just the page that opens during Open and is
  // gone afterwards, while the dialog lives on.
  auto dlg = [&] {
    TModalAnswerer page([&](QWidget* m) {
      r0 = LabelOf(m, 1395)->autoFillBackground();
      kind = LabelOf(m, ZCTL_COMBO)->autoFillBackground();
      kt = LabelOf(m, 1401)->autoFillBackground();
      r1 = LabelOf(m, 1384)->autoFillBackground();
      EXPECT_EQ(LabelOf(m, 1395)->palette().color(QPalette::Window).rgb(), 0xFFFFFF50u);
      EXPECT_FALSE(Find<QWidget>(m, 1395)->autoFillBackground()) << "labels, not the fields";
      ChooseKind(m, 2);
      Click(m, 1);
    });
    return Open(OPTDLG_NO_MACHINE);
  }();
  EXPECT_TRUE(r0 && kind && kt);
  EXPECT_FALSE(r1);
  EXPECT_EQ(Find<QLabel>(dlg.get(), IDC_OPT_SENSOR_KIND)->text(), "LD");
  {
    TModalAnswerer page([](QWidget* m) {
      EXPECT_EQ(m->windowTitle(), "Additional settings");
      // No answer is queued for this change of kind: LD was taken as a whole preset and carries no
      // changed bit to ask about.
      ChooseKind(m, 1);
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_ZCTL);
  }
  EXPECT_EQ(Find<QLabel>(dlg.get(), IDC_OPT_SENSOR_KIND)->text(), "T1");
  Click(dlg.get(), 2);
}

}  // namespace

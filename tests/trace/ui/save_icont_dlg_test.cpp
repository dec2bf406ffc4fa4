// The "Save contour and exit" window: its controls by number, the options it offers, a
// self-crossing contour's note and box, and the question before No drops a contour.

#include "trace/ui/save_icont_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "trace/icont/icont_record.h"

namespace {

constexpr int kMsgSelfCrossing = 1198;
constexpr int kAskContourLost = 1199;

class SaveIContDlgWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.IsSetIContAsWorkpiece = 1;
    XOptions.IsShiftToWpzLT = 1;
    gICont = std::make_unique<TICont>();
  }
  void TearDown() override { gICont.reset(); }
  void Points(const std::vector<Txy>& points) {
    gICont->Points = points;
    UpdateIContBounds(*gICont);
  }
  TOptionsGuard Options;
};

QCheckBox* Box(QWidget* dlg, int id) { return dlg->findChild<QCheckBox*>(QString::number(id)); }
QAbstractButton* Button(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}
QString Note(QWidget* dlg) {
  auto* label = dlg->findChild<QLabel*>("2094");
  return label ? label->text() : QString("<none>");
}

TEST_F(SaveIContDlgWindow, OffersTheOptionsAndYesStoresThem) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "977");
    EXPECT_EQ(dlg->windowTitle(), "Save contour and exit");
    ASSERT_TRUE(Box(dlg, 2087) && Box(dlg, 2088) && Button(dlg, 6) && Button(dlg, 7) &&
                Button(dlg, 2));
    EXPECT_EQ(Box(dlg, 2087)->text(), "Use contour as workpiece border");
    EXPECT_EQ(Box(dlg, 2088)->text(), "Move to workiece left-top corner");
    EXPECT_TRUE(Box(dlg, 2087)->isChecked());
    EXPECT_TRUE(Box(dlg, 2087)->isEnabled());
    EXPECT_TRUE(Box(dlg, 2088)->isChecked());
    EXPECT_EQ(Note(dlg),
              "\"Yes\" - save and exit setting contour\n\"No\" - exit without saving contour");
    Box(dlg, 2088)->setChecked(false);
    Button(dlg, 6)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDYES);
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 1);
  EXPECT_EQ(XOptions.IsShiftToWpzLT, 0);
}

TEST_F(SaveIContDlgWindow, ASelfCrossingContourShowsItsNoteWithTheBorderBoxOffAndDisabled) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}, {5000, -3000}});
  TModalAnswerer answer([](QWidget* dlg) {
    ASSERT_TRUE(Box(dlg, 2087));
    EXPECT_FALSE(Box(dlg, 2087)->isChecked());
    EXPECT_FALSE(Box(dlg, 2087)->isEnabled());
    EXPECT_EQ(Note(dlg).toStdString(), LoadStr(kMsgSelfCrossing));
    EXPECT_TRUE(Button(dlg, 6)->isEnabled());
    Button(dlg, 6)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDYES);
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 0);
}

TEST_F(SaveIContDlgWindow, WithoutTheOptionsTheBoxesAreHiddenAndYesCanBeDisabled) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_TRUE(Box(dlg, 2087)->isHidden());
    EXPECT_TRUE(Box(dlg, 2088)->isHidden());
    EXPECT_FALSE(Button(dlg, 6)->isEnabled());
    Button(dlg, 2)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, false, true), IDCANCEL);
}

TEST_F(SaveIContDlgWindow, NoWithThreePointsAsksFirstAndItsNoKeepsTheDialog) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  TScriptedUi ui;
  ui.Answer(IDNO);
  ui.Answer(IDYES);
  int noClicks = 0;
  TModalAnswerer answer([&noClicks](QWidget* dlg) {
    Button(dlg, 7)->click();
    ++noClicks;
    EXPECT_TRUE(dlg->isVisible()) << "the first No is taken back";
    Button(dlg, 7)->click();
    ++noClicks;
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDNO);
  EXPECT_EQ(noClicks, 2);
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(kAskContourLost));
}

}  // namespace

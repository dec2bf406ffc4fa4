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

// String table numbers: the expected texts are loaded from the table, not repeated here.
constexpr int kMsgSelfCrossing = 1198;
constexpr int kAskContourLost = 1199;

// Both options start at 1, so a stored 0 proves that the dialog wrote it. The contour is the
// global gICont, made anew for each test and dropped afterwards.
class SaveIContDlgWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.IsSetIContAsWorkpiece = 1;
    XOptions.IsShiftToWpzLT = 1;
    gICont = std::make_unique<TICont>();
  }
  void TearDown() override { gICont.reset(); }
  // The points are assigned directly, so the bounds must be recomputed to match them.
  void Points(const std::vector<Txy>& points) {
    gICont->Points = points;
    UpdateIContBounds(*gICont);
  }
  TOptionsGuard Options;
};

// Controls carry their number as the Qt object name; a missing one gives null.
QCheckBox* SiBox(QWidget* dlg, int id) {
  return dlg->findChild<QCheckBox*>(QString::number(id));
}
QAbstractButton* SiButton(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}
// A missing label gives a text that fails the comparison instead of a null access.
QString SiNote(QWidget* dlg) {
  auto* label = dlg->findChild<QLabel*>("2094");
  return label ? label->text() : QString("<none>");
}

TEST_F(SaveIContDlgWindow, OffersTheOptionsAndYesStoresThem) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  // The answerer must exist before the dialog is run, because RunSaveIContDlg returns only once
  // the dialog is closed. Buttons are numbered as the Windows results: 6 is IDYES, 7 IDNO and 2
  // IDCANCEL.
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "977");
    EXPECT_EQ(dlg->windowTitle(), "Save contour and exit");
    ASSERT_TRUE(SiBox(dlg, 2087) && SiBox(dlg, 2088) && SiButton(dlg, 6) && SiButton(dlg, 7) &&
                SiButton(dlg, 2));
    EXPECT_EQ(SiBox(dlg, 2087)->text(), "Use contour as workpiece border");
    EXPECT_EQ(SiBox(dlg, 2088)->text(), "Move to workiece left-top corner");
    EXPECT_TRUE(SiBox(dlg, 2087)->isChecked());
    EXPECT_TRUE(SiBox(dlg, 2087)->isEnabled());
    EXPECT_TRUE(SiBox(dlg, 2088)->isChecked());
    EXPECT_EQ(SiNote(dlg),
              "\"Yes\" - save and exit setting contour\n\"No\" - exit without saving contour");
    SiBox(dlg, 2088)->setChecked(false);
    SiButton(dlg, 6)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDYES);
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 1);
  EXPECT_EQ(XOptions.IsShiftToWpzLT, 0);
}

TEST_F(SaveIContDlgWindow, ASelfCrossingContourShowsItsNoteWithTheBorderBoxOffAndDisabled) {
  // The edge from (10000, 8000) to (5000, -3000) meets y = 0 at x of about 6364, so it crosses the
  // first edge.
  Points({{0, 0}, {10000, 0}, {10000, 8000}, {5000, -3000}});
  TModalAnswerer answer([](QWidget* dlg) {
    ASSERT_TRUE(SiBox(dlg, 2087));
    EXPECT_FALSE(SiBox(dlg, 2087)->isChecked());
    EXPECT_FALSE(SiBox(dlg, 2087)->isEnabled());
    EXPECT_EQ(SiNote(dlg).toStdString(), LoadStr(kMsgSelfCrossing));
    EXPECT_TRUE(SiButton(dlg, 6)->isEnabled());
    SiButton(dlg, 6)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDYES);
  // Yes stores the forced-off box over the 1 from SetUp.
  EXPECT_EQ(XOptions.IsSetIContAsWorkpiece, 0);
}

// The second argument offers the options and the third disables Yes; cancelling still works.
TEST_F(SaveIContDlgWindow, WithoutTheOptionsTheBoxesAreHiddenAndYesCanBeDisabled) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_TRUE(SiBox(dlg, 2087)->isHidden());
    EXPECT_TRUE(SiBox(dlg, 2088)->isHidden());
    EXPECT_FALSE(SiButton(dlg, 6)->isEnabled());
    SiButton(dlg, 2)->click();
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, false, true), IDCANCEL);
}

TEST_F(SaveIContDlgWindow, NoWithThreePointsAsksFirstAndItsNoKeepsTheDialog) {
  Points({{0, 0}, {10000, 0}, {10000, 8000}});
  TScriptedUi ui;
  // Answers are used in order: the first question keeps the dialog open, the second lets the No
  // through.
  ui.Answer(IDNO);
  ui.Answer(IDYES);
  int noClicks = 0;
  TModalAnswerer answer([&noClicks](QWidget* dlg) {
    SiButton(dlg, 7)->click();
    ++noClicks;
    EXPECT_TRUE(dlg->isVisible()) << "the first No is taken back";
    SiButton(dlg, 7)->click();
    ++noClicks;
  });
  EXPECT_EQ(RunSaveIContDlg(nullptr, true, false), IDNO);
  // Shows that the handler got past both clicks, so its check between them did run.
  EXPECT_EQ(noClicks, 2);
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(kAskContourLost));
}

}  // namespace

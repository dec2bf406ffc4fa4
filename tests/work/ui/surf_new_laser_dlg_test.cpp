/*
 * Drives the surface laser dialog through its numbered controls and checks what it shows, refuses
 * and stores. The fixture writes known settings into XOptions and then builds the dialog, whose
 * fields are filled from them. Tests type into fields or click buttons, queue an answer in the
 * scripted UI before a step that opens a message, then read back labels, messages and XOptions. A
 * refused accept() leaves the stored width as it was, and an accepted one writes the step.
 */
#include "work/ui/surf_new_laser_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QAbstractButton>
#include <QToolButton>
#include <memory>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

class SurfNewLaserDlg : public ::testing::Test {
 protected:
  SurfNewLaserDlg() {
    XOptions.StepX = 100;
    XOptions.HStep = 0;
    XOptions.IsInches = 0;
    XOptions.VMax = 10801;
    XOptions.ScanOpt.SurfStepS = 0.2;
    XOptions.ScanOpt.SurfImgWMm = 100.05;
    XOptions.ScanOpt.SurfImgHMm = 50;
    XOptions.ScanOpt.VxSurf = 3000;
    // Built last, because the fields take their first values from the settings above. The members
    // exist before this body runs, so the options guard is in place ahead of the first write, and
    // Dlg, declared last, is destroyed first.
    Dlg = std::make_unique<CDlgSurfNewLaser>(nullptr);
  }
  CLstEdit* Edit(int id) { return Dlg->findChild<CLstEdit*>(QString::number(id)); }
  QString Label(int id) { return Dlg->findChild<QLabel*>(QString::number(id))->text(); }
  void Type(int id, const char* text) { Edit(id)->setText(text); }

  TOptionsGuard Options;
  TScriptedUi Ui;
  std::unique_ptr<CDlgSurfNewLaser> Dlg;
};

TEST_F(SurfNewLaserDlg, ShowsTheSettingsSnappedAndTheWorkingTime) {
  EXPECT_EQ(Dlg->objectName(), "968");
  EXPECT_EQ(Dlg->windowTitle(), "Create releif");
  // The stored 100.05 appears snapped to 100.00, while XOptions keeps the raw number.
  EXPECT_EQ(Edit(1280)->text(), "100.00");
  EXPECT_EQ(Edit(1281)->text(), "50.00");
  EXPECT_EQ(Edit(1282)->text(), "0.200");
  EXPECT_EQ(Edit(1949)->text(), "3000");
  EXPECT_EQ(Label(1366), "mm");
  EXPECT_TRUE(Label(1961).startsWith(" ")) << Label(1961).toStdString();
  EXPECT_EQ(Label(1961).count(':'), 2);
  // A field that does not pass empties the time at the next tick.
  Type(1949, "50");
  Dlg->Tick();
  EXPECT_EQ(Label(1961), "");
}

TEST_F(SurfNewLaserDlg, AStepTypedOrSteppedRecommendsAndSetsTheFeed) {
  Type(1282, "0.1");
  EXPECT_EQ(Label(1960), " Scan feed X recommended no more than: 4000 mm/min");
  EXPECT_EQ(Edit(1949)->text(), "4000");
  // The up-down control moves the step by a quantum.
  auto* up = Dlg->findChild<QWidget*>("1283")->findChild<QToolButton*>("up");
  ASSERT_NE(up, nullptr);
  up->click();
  // The feed follows the step in proportion: 0.1 gave 4000, a factor of 40000, so the displayed
  // 0.113 gives 4520.
  EXPECT_EQ(Edit(1282)->text(), "0.113");
  // The recommendation reads the step as shown.
  EXPECT_EQ(Edit(1949)->text(), "4520");
}

TEST_F(SurfNewLaserDlg, OkRefusesAFeedAboveTheMaximumAndATooWideRelief) {
  Dlg->show();
  // One above VMax, which is the upper end named in the message.
  Type(1949, "10802");
  Ui.Answer(IDOK);
  Dlg->accept();
  EXPECT_NE(Dlg->result(), QDialog::Accepted);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown().back().Text,
            "Wrong value, please correct\n\nScan feed X: 100 .. 10801 mm/min");
  EXPECT_EQ(Dlg->focusWidget(), Edit(1949));

  Type(1949, "3000");
  Type(1282, "0.4");
  Type(1280, "2500");
  Ui.Answer(IDOK);
  // 2500 at step 0.4 is refused although the message names that very width, so the limit itself
  // does not pass.
  Dlg->accept();
  EXPECT_NE(Dlg->result(), QDialog::Accepted);
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  EXPECT_EQ(Ui.Shown().back().Text,
            "Image width is too big for current scan step. Reduce image width or increase scan "
            "step value.\nMax. width for the given step is: 2500.0 mm");
  EXPECT_EQ(Dlg->focusWidget(), Edit(1280));
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfImgWMm, 100.05) << "nothing stored";

  // One 0.4 step below 2500. No answer is queued because no message is expected: the count stays
  // at 2.
  Type(1280, "2499.6");
  Dlg->accept();
  EXPECT_EQ(Dlg->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfStepS, 0.4);
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

TEST_F(SurfNewLaserDlg, ResetAsksThenTakesATenthOfAMillimetreAt4000) {
  Ui.Answer(IDNO);
  Dlg->findChild<QAbstractButton*>("7")->click();
  EXPECT_EQ(Edit(1282)->text(), "0.200");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown().back().Text, "Reset settings to defaults?");
  Ui.Answer(IDYES);
  Dlg->findChild<QAbstractButton*>("7")->click();
  EXPECT_EQ(Edit(1282)->text(), "0.100");
  EXPECT_EQ(Edit(1949)->text(), "4000");
}

}  // namespace

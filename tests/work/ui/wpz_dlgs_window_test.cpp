// The workpiece zero point dialogs' windows: their numbered controls, F5 and F4 whichever
// control has the focus, the buttons relative coordinates switch off, Edit and Restore through
// their windows, and "Set worpiece zero point" with absolute coordinates.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "work/frame/null_work_frame.h"
#include "work/frame/work_frame.h"
#include "work/ui/wpz_ref_dlg.h"
#include "work/ui/wpz_warn_dlg.h"

namespace {

// Gives null for an unknown number, and the tests use the result unchecked, so a wrong number
// crashes instead of failing an expectation.
QAbstractButton* WpzButton(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}
QString WpzText(QWidget* dlg, int id) {
  auto* label = dlg->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QString("<none>");
}

// With StepX 1600, StepY 800 and StepZ 400 (no dividers) a millimetre is 10, 20 and 40 steps.
class WpzDlgsWindow : public ::testing::Test {
 protected:
  WpzDlgsWindow() {
    XOptions.StepX = 1600;
    XOptions.StepY = 800;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsInches = 0;
    XOptions.Mode = MD_MILL;
    // The global work frame now points at a member of this fixture, so the destructor has to take
    // it back.
    SetWorkFrame(&Frame);
    // The first point is the current zero, (100, 100, -10) mm after dividing by 10, 20 and 40
    // steps. The second, (10, 10, -1) mm, is the one Restore brings back.
    Frame.SetWZeroPair({1000, 2000, -400}, {100, 200, -40});
  }
  // This body runs before the members are destroyed, so the pointer is cleared while Frame still
  // exists.
  ~WpzDlgsWindow() override { SetWorkFrame(nullptr); }

  TOptionsGuard Options;
  TFakeMainFrame Main;
  TNullWorkFrame Frame;
  TScriptedUi Ui;
};

TEST_F(WpzDlgsWindow, RelativeCoordinatesShowNoValuesAndTheKeysStillEndIt) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  // F4 ends with 1251 although that button is disabled here, so the key does not depend on the
  // button. In the last row the focus is on 1250, and F4 still wins over it.
  const struct {
    int Focus;
    Qt::Key Key;
    int Result;
  } cases[] = {{1, Qt::Key_F4, 1251}, {1269, Qt::Key_F5, 1250}, {1250, Qt::Key_F4, 1251}};
  for (const auto& c : cases) {
    CDlgRef dlg(nullptr);
    EXPECT_EQ(dlg.objectName(), "213");
    EXPECT_EQ(dlg.windowTitle(), "Workpiece zero point, mm");
    for (int id : {1241, 1243, 1244, 1247}) EXPECT_EQ(WpzText(&dlg, id), "") << id;
    for (int id : {1249, 1272, 1251}) EXPECT_FALSE(WpzButton(&dlg, id)->isEnabled()) << id;
    for (int id : {1250, 1269, 1}) EXPECT_TRUE(WpzButton(&dlg, id)->isEnabled()) << id;
    // Created before Run, which blocks; c is held by reference and outlives the answerer within
    // the round.
    TModalAnswerer press([&c](QWidget* modal) {
      // The keys are shortcuts, which reach only the active window.
      modal->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
      QWidget* focus = WpzButton(modal, c.Focus);
      focus->setFocus();
      QTest::keyClick(focus, c.Key);
    });
    EXPECT_EQ(dlg.Run(), c.Result) << c.Focus;
  }
}

TEST_F(WpzDlgsWindow, EscapeClosesWithTwoAndAsksNothingAfterAChange) {
  CDlgRef dlg(nullptr);
  TModalAnswerer restoreAndClose([this](QWidget* modal) {
    // The answer has to be waiting before the click, which asks the question and returns only
    // after it.
    Ui.Answer(IDYES);
    WpzButton(modal, 1272)->click();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  EXPECT_EQ(dlg.Run(), IDCANCEL);
  // Escape gives the cancel code but does not undo the Restore, so a caller must ask IsChanged
  // rather than rely on the code.
  EXPECT_TRUE(dlg.IsChanged());
  EXPECT_EQ(Ui.Shown().size(), 1u) << "only the Restore question";
  // The fixture's second point has become the current one.
  EXPECT_EQ(Frame.GetWZero(), (TWpz{100, 200, -40}));
}

TEST_F(WpzDlgsWindow, AbsoluteCoordinatesShowBothPointsAndEditTakesANewOne) {
  CDlgRef dlg(nullptr);
  EXPECT_EQ(WpzText(&dlg, 1241), "100.000 ");
  EXPECT_EQ(WpzText(&dlg, 1243), "100.000 ");
  EXPECT_EQ(WpzText(&dlg, 1244), "-10.000 ");
  EXPECT_EQ(WpzText(&dlg, 1247), " X = 10.000, Y = 10.000, Z = -1.000");
  EXPECT_TRUE(WpzButton(&dlg, 1251)->isEnabled());
  // Prepared before the Edit click, which opens the nested dialog and returns after it closes. The
  // outer dialog itself is never run.
  TModalAnswerer edit([](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "218");
    EXPECT_EQ(modal->windowTitle(), "Change coordinates, mm");
    auto* x = modal->findChild<CLstEdit*>("1241");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->text(), "100.000");
    x->setText("50");
    WpzButton(modal, IDOK)->click();
  });
  WpzButton(&dlg, 1249)->click();
  EXPECT_TRUE(dlg.IsChanged());
  // 50 mm at 10 steps each gives 500; Y and Z were left alone and keep their steps.
  EXPECT_EQ(Frame.GetWZero(), (TWpz{500, 2000, -400}));
  EXPECT_EQ(WpzText(&dlg, 1241), "50.000 ");
}

TEST_F(WpzDlgsWindow, ChangeCoordinatesRefusesANonNumberAndStaysOpen) {
  CDlgRef ref(nullptr);
  // The change dialog is built on an existing zero point dialog, so ref must outlive it.
  CDlgRefChange dlg(&ref);
  int result = -1;
  TModalAnswerer ok([&](QWidget* modal) {
    auto* y = modal->findChild<CLstEdit*>("1243");
    y->setText("x");
    Ui.Answer(IDOK);
    WpzButton(modal, IDOK)->click();
    // Not fatal, so the lambda still reaches Cancel below and the modal run can end.
    EXPECT_TRUE(modal->isVisible()) << "stays open";
    EXPECT_EQ(Ui.Shown().back().Text, "Wrong value, please correct");
    // focusWidget tells the focus within the dialog, so the window need not be the active one.
    EXPECT_EQ(modal->focusWidget(), y);
    WpzButton(modal, IDCANCEL)->click();
  });
  result = dlg.Run();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Frame.GetWZero(), (TWpz{1000, 2000, -400}));
}

TEST_F(WpzDlgsWindow, TheZeroPointQuestionKeepsWithAbsoluteCoordinatesAndClosesWithTwo) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 1;
  {
    // Each answerer lives in its own block, so it is gone before the next run sets up another.
    TModalAnswerer keep([](QWidget* modal) {
      EXPECT_EQ(modal->objectName(), "420");
      EXPECT_EQ(modal->windowTitle(), "Set worpiece zero point");
      // isDefault belongs to QPushButton, hence the cast; it is unchecked and relies on button 7
      // being one.
      EXPECT_TRUE(static_cast<QPushButton*>(WpzButton(modal, 7))->isDefault());
      EXPECT_EQ(WpzButton(modal, 6)->text(), "2. Set current tool position as WPZ");
      WpzButton(modal, 7)->click();
    });
    // The dialog's result is the number of the pressed button.
    EXPECT_EQ(RunWpzWarnDlg(nullptr), 7);
  }
  {
    TModalAnswerer set([](QWidget* modal) { WpzButton(modal, 6)->click(); });
    EXPECT_EQ(RunWpzWarnDlg(nullptr), 6);
  }
  TModalAnswerer close([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(RunWpzWarnDlg(nullptr), IDCANCEL);
}

}  // namespace

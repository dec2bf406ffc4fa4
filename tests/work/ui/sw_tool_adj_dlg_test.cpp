/*
 * Runs the tool height dialog modally and checks which number it returns for each way of ending
 * it. Each test plants an answerer before the blocking RunSwToolAdjDlg call, and its callback
 * works the dialog while it is open. SetUp puts the reference height and the zero point into
 * gWorkExec and the work frame, and some tests change one of them to reach another branch.
 */
#include "work/ui/sw_tool_adj_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"

namespace {

class SwToolAdjDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that the values below land on a fresh state. ZToolPosWZeroZ and the
    // frame's Z both start at -20000, which counts as a zero point that did not move.
    ResetWorkExec();
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    gWorkExec.ZToolPosRef = -4000;
    gWorkExec.ZToolPosWZeroZ = -20000;
    Frame.SetWPZ({0, 0, -20000});
    SetWorkFrame(&Frame);
  }
  void TearDown() override {
    // The frame is a member of this fixture, so the global pointer is dropped before the frame is
    // destroyed.
    SetWorkFrame(nullptr);
    ResetWorkExec();
  }
  TOptionsGuard Options;
  TScriptedUi Ui;
  TFakeMainFrame Main;
  TNullWorkFrame Frame;
};

QString Text(QWidget* dlg, int id) {
  auto* label = dlg->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QString("<none>");
}

QAbstractButton* Button(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}

TEST_F(SwToolAdjDlg, TheControlsCarryTheirNumbersAndTheTexts) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "969");
    EXPECT_EQ(dlg->windowTitle(), "Set tool height");
    ASSERT_TRUE(Button(dlg, 6));
    ASSERT_TRUE(Button(dlg, 7));
    ASSERT_TRUE(Button(dlg, 2));
    EXPECT_EQ(Button(dlg, 6)->text(), "First tool");
    EXPECT_EQ(Button(dlg, 7)->text(), "Adjust tool");
    EXPECT_TRUE(Button(dlg, 7)->isEnabled());
    EXPECT_EQ(Text(dlg, 1964), "");
    EXPECT_TRUE(Text(dlg, 1965).startsWith(
        " The difference from current to previous tool height is: -0.250 mm (z = "));
    Button(dlg, 2)->click();
  });
  // With StepZ 400 the arguments agree: -4100 is 100 steps below the reference -4000, and -100 /
  // 400 = -0.25 mm.
  EXPECT_EQ(RunSwToolAdjDlg(nullptr, -4100, -0.25), 2);
}

TEST_F(SwToolAdjDlg, WithoutAReferenceToolOnlyTheFirstToolIsPossible) {
  // A reference of 0 counts as having no reference tool.
  gWorkExec.ZToolPosRef = 0;
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_FALSE(Button(dlg, 7)->isEnabled());
    EXPECT_TRUE(Text(dlg, 1964).startsWith("Tool height adjustment is not possible. This is"));
    Button(dlg, 6)->click();
  });
  EXPECT_EQ(RunSwToolAdjDlg(nullptr, -4100, -0.25), 6);
}

TEST_F(SwToolAdjDlg, AdjustEndsTheDialogWhenTheZeroPointDidNotMove) {
  TModalAnswerer answer([](QWidget* dlg) { Button(dlg, 7)->click(); });
  EXPECT_EQ(RunSwToolAdjDlg(nullptr, -4100, -0.25), 7);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(SwToolAdjDlg, AdjustAfterTheZeroPointMovedAsksAndNoKeepsTheDialogOpen) {
  // The frame now differs from the remembered -20000, so each click on Adjust asks first. The two
  // answers are used in order: No for the first click, Yes for the second.
  Frame.SetWPZ({0, 0, -16000});
  Ui.Answer(IDNO);
  Ui.Answer(IDYES);
  TModalAnswerer answer([](QWidget* dlg) {
    Button(dlg, 7)->click();
    EXPECT_TRUE(dlg->isVisible()) << "No keeps the dialog open";
    Button(dlg, 7)->click();
  });
  EXPECT_EQ(RunSwToolAdjDlg(nullptr, -4100, -0.25), 7);
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

TEST_F(SwToolAdjDlg, ClosingTheWindowIsCancel) {
  TModalAnswerer answer([](QWidget* dlg) { CloseModal(dlg); });
  EXPECT_EQ(RunSwToolAdjDlg(nullptr, -4100, -0.25), 2);
}

}  // namespace

/*
 * Checks what happens when a tool height measurement ends. ProcessNextAction takes the measured Z,
 * refuses it if it is out of range, and otherwise opens a dialog whose answer decides between
 * leaving things alone, making this tool the reference, and moving the zero point by the
 * difference to the previous tool. The last three tests call the functions behind that dialog
 * directly, for its texts and for its question before an adjustment. The reference and the
 * remembered zero point live in gWorkExec and link one tool change to the next.
 */
#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "link/wire/mx_codes.h"
#include "work/finish/finish_test_env.h"
#include "work/finish/finish_work.h"
#include "work/finish/sw_tool_adj.h"
#include "work/moves/move_flags.h"

namespace {

class SwTool : public TFinishTest {
 protected:
  void SetUp() override {
    TFinishTest::SetUp();
    XOptions.Mode = MD_MILL;
    XOptions.MillSwToolType = 1;
    // In micrometres: 200 mm, the range that the out-of-range test steps over.
    XOptions.ZToolMeasRangeMkm = 200000;
    gWorkExec.ZToolPosRef = -4000;
    // The same Z as in SetWPZ below. ConfirmSwToolAdjust takes equal values as an unchanged zero
    // point, so the two have to be edited together.
    gWorkExec.ZToolPosWZeroZ = -20000;
    Frame.SetWPZ({10, 20, -20000});
  }
  // Puts the measured Z where the MCMD_SWTOOL handling reads it, in motor steps; valid measures
  // are negative.
  void Measured(int32_t z) { gWorkThread.Results.MCmdEndCoords.State.W4 = z; }
};

TEST_F(SwTool, AMeasureAtOrAboveZeroOrBelowTheRangeIsWrong) {
  // One step beyond the 200 mm range, the nearest value that has to be refused.
  const int32_t below = -MmToSteps(2, 200.0) - 1;
  for (int32_t z : {0, 8, below}) {
    SCOPED_TRACE(z);
    Measured(z);
    // Each pass shows its own message, so each needs its own answer; the shown messages pile up,
    // which is why back() is read below.
    Ui.Answer(IDOK);
    EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 0);
    EXPECT_EQ(Ui.Shown().back().Text,
              FormatF("Wrong Z position when tool height measure (z = %.3lf mm)", StepsToMm(z, 2)));
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
  EXPECT_TRUE(Frame.ToolDlgs.empty());
  EXPECT_TRUE(Steps.empty());
}

// A cancelled dialog is not a failure: the answer is 1, and reference and zero point stay. The
// dialog had been given the difference of -4100 - (-4000) = -100 steps, turned into millimetres.
TEST_F(SwTool, CancelLeavesEverything) {
  Measured(-4100);
  Frame.ToolDlgAnswer = IDCANCEL;
  EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 1);
  ASSERT_EQ(Frame.ToolDlgs.size(), 1u);
  EXPECT_EQ(Frame.ToolDlgs[0].MeasuredZ, -4100);
  EXPECT_DOUBLE_EQ(Frame.ToolDlgs[0].DiffMm, StepsToMm(-100, 2));
  EXPECT_EQ(gWorkExec.ZToolPosRef, -4000);
  EXPECT_EQ(Frame.GetWZero().Z, -20000);
  EXPECT_TRUE(Steps.empty());
}

TEST_F(SwTool, FirstToolMakesTheMeasureTheReference) {
  Measured(-4100);
  Frame.ToolDlgAnswer = 6;
  EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 1);
  EXPECT_EQ(gWorkExec.ZToolPosRef, -4100);
  // This value marks that a new tool was set but nothing has been milled with it yet.
  // MakeSwToolAdjTexts looks for it and then disables the adjustment.
  EXPECT_EQ(gWorkExec.ZToolPosWZeroZ, 1000000);
  EXPECT_EQ(Frame.ConfigSaves, 1);
  EXPECT_TRUE(Steps.empty());
}

TEST_F(SwTool, AdjustingMovesTheZeroPointByTheToolsDifference) {
  Measured(-3899);  // dz = 101: the new Z is rounded to a multiple of 4 towards zero
  Frame.ToolDlgAnswer = 7;
  EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 1);
  EXPECT_EQ(gWorkExec.ZToolPosRef, -3899);
  EXPECT_EQ(gWorkExec.ToolDz, 101);
  // -20000 + 101 = -19899, and the next multiple of 4 towards zero is -19896. X and Y are kept.
  EXPECT_EQ(Frame.GetWZero(), (TWpz{10, 20, -19896}));
  ASSERT_EQ(Steps.size(), 1u);
  // The step carries NEXTACTION_SWTOOLCORR, so the correction is reported once this step has
  // ended.
  EXPECT_EQ(Steps[0], StepMove(0, 0, 0, POS | OUTZSW, NEXTACTION_SWTOOLCORR, MINF_WRWPZ));
}

TEST_F(SwTool, AdjustingToAZeroAtOrAboveTheOriginIsRefusedAndNothingMoves) {
  Frame.SetWPZ({10, 20, -100});
  Measured(-3900);  // dz = 100: the new Z would be 0
  Frame.ToolDlgAnswer = 7;
  Ui.Answer(IDOK);
  EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Workpiece Zero Z position after correction is 0.0mm upper than Z origin of the "
            "machine. Try to make less the difference between current and previous Z tool "
            "position.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  // The reference is still the old one, so a refused adjustment leaves the stored values as they
  // were and can be tried again with another measure.
  EXPECT_EQ(gWorkExec.ZToolPosRef, -4000);
  EXPECT_EQ(Frame.GetWZero().Z, -100);
  EXPECT_TRUE(Steps.empty());
}

// With MillSwToolType 0 the end of the measurement is accepted with 1 and no dialog opens.
TEST_F(SwTool, OtherToolChangeKindsDoNothing) {
  XOptions.MillSwToolType = 0;
  Measured(-4100);
  EXPECT_EQ(ProcessNextAction(MCMD_SWTOOL), 1);
  EXPECT_TRUE(Frame.ToolDlgs.empty());
}

TEST_F(SwTool, TheDialogSaysWhyAnAdjustmentIsNotPossible) {
  // A reference of 0 means that there is no previous tool to compare with. The second half keeps a
  // valid reference but sets the no-milling mark, which gives another explanation.
  gWorkExec.ZToolPosRef = 0;
  TSwToolAdjTexts t = MakeSwToolAdjTexts(-4100, -0.25);
  EXPECT_EQ(t.Caption, "Set tool height");
  EXPECT_EQ(t.Explain,
            "Tool height adjustment is not possible. This is first tool so there is not "
            "information about previous tool height. You can adjust tool height for the next "
            "tool in the chain.");
  EXPECT_FALSE(t.AdjustEnabled);
  gWorkExec.ZToolPosRef = -4000;
  gWorkExec.ZToolPosWZeroZ = 1000000;
  t = MakeSwToolAdjTexts(-4100, -0.25);
  EXPECT_EQ(t.Explain,
            "Tool height adjustment is not possible. New tool was set, but there was no milling "
            "yet.");
  EXPECT_TRUE(t.Difference.empty());
  EXPECT_FALSE(t.AdjustEnabled);
}

TEST_F(SwTool, TheDialogShowsTheDifferenceAndTheMeasure) {
  TSwToolAdjTexts t = MakeSwToolAdjTexts(-4100, -0.25);
  EXPECT_TRUE(t.AdjustEnabled);
  EXPECT_TRUE(t.Explain.empty());
  EXPECT_EQ(t.Difference,
            FormatF(" The difference from current to previous tool height is: -0.250 mm "
                    "(z = %.3lf mm)",
                    StepsToMm(-4100, 2)));
  // The difference comes in millimetres, so -2.54 reads -0.100 inch. The measure comes in steps
  // and is turned into millimetres first, then divided by 25.4.
  XOptions.IsInches = 1;
  t = MakeSwToolAdjTexts(-4100, -2.54);
  EXPECT_EQ(t.Difference,
            FormatF(" The difference from current to previous tool height is: -0.100 inch "
                    "(z = %.3lf inch)",
                    StepsToMm(-4100, 2) / 25.4));
}

TEST_F(SwTool, AdjustingAfterTheZeroPointMovedAsksFirst) {
  EXPECT_TRUE(ConfirmSwToolAdjust()) << "unchanged: no question";
  Frame.SetWPZ({10, 20, -16000});
  Ui.Answer(IDNO);
  EXPECT_FALSE(ConfirmSwToolAdjust());
  Ui.Answer(IDYES);
  EXPECT_TRUE(ConfirmSwToolAdjust());
  // Three calls but two questions: the first call found the zero point unchanged and asked
  // nothing.
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Workpiece zero point Z coord was changed. Tool height adjustment may be wrong.\n"
            "If you start new job press \"No\" and set New tool\n\nMake height adjustment "
            "anyway ?");
  // The mask leaves just the default button bits. The second button is the default, so a hasty
  // Enter does not pick the first.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
}

}  // namespace

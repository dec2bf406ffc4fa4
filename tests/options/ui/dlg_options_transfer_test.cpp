// The controller's setup read into the Options dialog (F4) and written from it (F5) on a
// simulated controller: another board on the machine asks question 1171, a lost link is
// reported and keeps the dialog, and a transfer makes OK's machine question unnecessary.

#include <gtest/gtest.h>

#include <QTest>

#include "common/texts/string_table.h"
#include "options/cfg_group_defaults.h"
#include "options/ui/options_dialog_fixture.h"

namespace {

int CountOf(const std::vector<int>& cmds, int cmd) {
  return static_cast<int>(std::count(cmds.begin(), cmds.end(), cmd));
}

// The held setup differs from the options in a number and in a flag, so neither check could pass
// on values left from before. The key goes to an edit field, which shows that F4 works while a
// control has the focus.
TEST_F(OptionsDialogTest, F4TakesTheControllersSetupAndOkThenAsksNothing) {
  TScriptedUi ui;
  TOptions held = XOptions;
  held.VxSlow = XOptions.VxSlow + 100;
  held.IsDirPlusY = !XOptions.IsDirPlusY;
  ControllerHolds(held);
  auto dlg = Open();
  Key(dlg.get(), IDC_OPT_STEP_X, Qt::Key_F4);
  // The whole list is compared, so a second read or a stray write would fail here as well.
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP});
  EXPECT_EQ(XOptionsEdit.VxSlow, held.VxSlow);
  EXPECT_EQ(XOptionsEdit.IsDirPlusY, held.IsDirPlusY);
  EXPECT_EQ(XOptions.VxSlow, held.VxSlow) << "a read applies at once";
  // The opening copy has moved along with the read. OK therefore meets no machine difference and
  // closes without a question.
  EXPECT_TRUE(dlg->OpeningCopy().SameMachinePart(XOptionsEdit));
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  // The text after << is evaluated only when the check fails, so [0] is never taken from an empty
  // list.
  EXPECT_TRUE(ui.Shown().empty()) << ui.Shown()[0].Text;
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP});
}

TEST_F(OptionsDialogTest, AnotherBoardOnTheMachineIsReadAgainOnYesAndTakenNowhereOnNo) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  TOptions m31;
  m31.SetDefaults(1, 0);
  // The options say board 0 and the controller holds board 1, which the texts below call K31 and
  // M31.
  ControllerHolds(m31);
  {
    auto dlg = Open();
    const TOptions before = XOptionsEdit;
    ui.Answer(IDNO);
    EXPECT_FALSE(dlg->ReadFromMachine());
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    // A search with rfind from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(ui.Shown()[0].Text.rfind(
                  "Control board on the machine (M31) is differ from Vorblen (K31).", 0),
              0u)
        << ui.Shown()[0].Text;
    EXPECT_TRUE(XOptionsEdit == before);
    // The question comes before the setup is requested, so No ends the read with nothing sent.
    EXPECT_TRUE(SetupCommands().empty());
    EXPECT_FALSE(gWorkThread.Results.IsSettingsFromMx);
    Click(dlg.get(), 2);
  }
  // The first dialog is gone by now. The second one meets the same difference and has to ask
  // again.
  auto dlg = Open();
  ui.Answer(IDYES);
  EXPECT_TRUE(dlg->ReadFromMachine());
  // The scripted UI collects messages over both dialogs: one question answered No, one answered
  // Yes.
  EXPECT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP});
  EXPECT_EQ(XOptionsEdit.BoardIC, 1);
  EXPECT_EQ(XOptions.BoardIC, 1);
  EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_BOARD)->currentText(), "M31");
  EXPECT_TRUE(gWorkThread.Results.IsSettingsFromMx);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, AWriteMeetingAnotherBoardTakesItWithMarksAndIsNotRepeated) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  // Each hex digit of 0x3233 differs from the one in 0x4344, the value taken from the machine
  // below. All three divider marks must therefore appear, whichever digits an axis uses.
  XOptions.HStep = 0x3233;
  TOptions m31;
  m31.SetDefaults(1, 0);
  ControllerHolds(m31);
  auto dlg = Open();
  ui.Answer(IDYES);
  // False even after Yes: the answer takes the machine's setup into the edit copy, and the write
  // that was asked for does not follow.
  EXPECT_FALSE(dlg->WriteToMachine());
  ASSERT_EQ(ui.Shown().size(), 1u);
  // Nothing was stored by the controller, and the next line checks that the write command was not
  // even sent.
  EXPECT_EQ(SetupWrites(), 0u);
  EXPECT_EQ(CountOf(Sim.With([](TSimModel& m) { return m.Commands(); }), CMD_PC_WRSETUP), 0);
  const int32_t marks = gWorkThread.Results.SetDifWords[0];
  EXPECT_TRUE(marks & DIF_BOARD);
  EXPECT_EQ(XOptionsEdit.HStep, 0x4344);
  // Comparing with the full mask demands all three bits, where a plain test of the AND would
  // accept one.
  EXPECT_EQ(marks & (DIF_DIVIDER_X | DIF_DIVIDER_Y | DIF_DIVIDER_Z),
            DIF_DIVIDER_X | DIF_DIVIDER_Y | DIF_DIVIDER_Z);
  // The page shows the marks in pink: the machine's settings were taken.
  EXPECT_EQ(Find<QWidget>(dlg.get(), 2089)->palette().color(QPalette::Window).rgb(), 0xFFFFC0C0u);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, F5WritesTheEditedSetupAndOkThenAsksNothing) {
  TScriptedUi ui;
  auto dlg = Open();
  Type(dlg.get(), IDC_OPT_STEP_Y, "0.05");
  Key(dlg.get(), IDC_OPT_STEP_Y, Qt::Key_F5);
  ASSERT_EQ(SetupWrites(), 1u);
  // Decodes the bytes that the controller received, so the check covers what went over the link
  // and not only the record in memory.
  const TSetupState written =
      Sim.With([](TSimModel& m) { return DeserializeSetupState(m.SetupWrites[0]); });
  TSetupState wanted;
  LoadSetupFromOptions(wanted, XOptionsEdit);
  // Steps are held in units of 1/16000 mm: 0.05 mm * 16000 = 800.
  EXPECT_EQ(written.StepY, 800);
  EXPECT_EQ(written.StepY, wanted.StepY);
  EXPECT_EQ(XOptions.StepY, 800);
  EXPECT_TRUE(dlg->OpeningCopy().SameMachinePart(XOptionsEdit));
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  EXPECT_TRUE(ui.Shown().empty());
  // Still one after OK, so closing the dialog does not write the setup a second time.
  EXPECT_EQ(SetupWrites(), 1u);
}

TEST_F(OptionsDialogTest, ALinkLostDuringF5IsReportedAndKeepsTheDialogAndItsOpeningCopy) {
  TScriptedUi ui;
  auto dlg = Open();
  const TOptions opening = dlg->OpeningCopy();
  Type(dlg.get(), IDC_OPT_RESUME, "0");  // no waiting for the link to come back
  Type(dlg.get(), IDC_OPT_STEP_Y, "0.05");
  // The cable goes at a command that precedes the setup write, so the transfer breaks off with no
  // setup stored.
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_VIEW; });
  ui.Answer(IDOK);
  dlg->WriteToMachine();
  ASSERT_EQ(ui.Shown().size(), 1u);
  // Reads as "the caption contains Error or COM": the inner expression is true only when both are
  // absent.
  EXPECT_EQ(ui.Shown()[0].Caption.find("Error") == std::string::npos &&
                ui.Shown()[0].Caption.find("COM") == std::string::npos,
            false)
      << ui.Shown()[0].Caption;
  EXPECT_TRUE(dlg->isVisible());
  // Compared as a whole record. A finished F5 moves the opening copy on, a broken one must leave
  // it alone.
  EXPECT_TRUE(dlg->OpeningCopy() == opening);
  EXPECT_EQ(SetupWrites(), 0u);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, TakingTheMachinesBoardAtOpeningMarksItAndTheFirstTickReads) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  TOptions m31;
  m31.SetDefaults(1, 0);
  ControllerHolds(m31);
  // These three lines stand for an earlier connection that reported board 1, while the options
  // still say board 0.
  gWorkThread.Link.ReportedBoard = 1;
  gWorkThread.Link.ReportedDrive = 0;
  gWorkThread.Results.IsSettingsFromMx = true;
  auto dlg = Open(OPTDLG_TAKE_BOARD);
  EXPECT_EQ(XOptionsEdit.BoardIC, 1);
  EXPECT_TRUE(gWorkThread.Results.SetDifWords[0] & DIF_BOARD);
  // The read compares the machine's board with the edit copy's: it passes without a question.
  QTRY_COMPARE_WITH_TIMEOUT(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP}, 10000);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_TRUE(gWorkThread.Results.SetDifWords[0] & DIF_BOARD) << "the opening's marks stay";
  Click(dlg.get(), 2);
}

}  // namespace

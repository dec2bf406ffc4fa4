// The Options dialog in the real main frame: opened from the menu on a copy of the options,
// its start flags, its fields refused with 838 and the focus on them, the speeds the step timer
// cannot run corrected and reported, the divider menu, and OK's steps with the configuration
// file and the controller.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "common/config/config_file_names.h"
#include "common/motion/step_dividers.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "options/cfg_group_defaults.h"
#include "options/ui/options_dialog_fixture.h"
#include "shell/command_ids.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/ui/modal_answerer.h"
#include "surface/grid/scan_grid.h"

namespace {

// Types into the Options dialog's fields, presses its buttons and compares three things:
// XOptionsEdit, the dialog's working copy, XOptions, which takes the values on OK, and the
// exchanges the simulated controller saw. Message answers are queued before the click that raises
// the message, and modal windows are closed by answerers set up in advance. Steps are whole
// numbers, 16000 to the millimetre, so a field text of 0.05 stands for 800 and 800 is shown as
// 0.050000.
std::string StepText(int steps) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6lf", steps / 16000.0);
  return text;
}

TEST_F(OptionsDialogTest, OkFromTheMenuWithNothingChangedSendsNothingAndWritesTheConfiguration) {
  AnswerModalsInTest();
  TScriptedUi ui;
  const std::string cfg = DataPath(GetCfgFileName());
  // The file is removed first, so its presence after OK proves that it was written.
  std::filesystem::remove(cfg);
  // A scan grid file is put in place to show that OK leaves it alone while the machine part is
  // unchanged.
  WriteText(gScanGrid.Path, "grid");
  {
    TModalAnswerer ok([](QWidget* m) {
      EXPECT_EQ(m->windowTitle(), "Options");
      Click(m, 1);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  EXPECT_TRUE(Sim.With([](TSimModel& m) { return m.Exchanges.empty(); }));
  EXPECT_TRUE(std::filesystem::exists(cfg));
  EXPECT_TRUE(std::filesystem::exists(gScanGrid.Path)) << "the machine part did not change";
  EXPECT_TRUE(ui.Shown().empty());

  // Edits then Cancel: the next opening shows the options in force.
  const int stepX = XOptions.StepX;
  {
    TModalAnswerer cancel([](QWidget* m) {
      // The typed step lives only in the dialog's copy, so Cancel has to lose it.
      Type(m, IDC_OPT_STEP_X, "0.25");
      Click(m, 2);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  EXPECT_EQ(XOptions.StepX, stepX);
  std::string shown;
  {
    TModalAnswerer look([&shown](QWidget* m) {
      // The text is copied out while the dialog is still open, as its field should not be read
      // after the menu action returns.
      shown = Find<QLineEdit>(m, IDC_OPT_STEP_X)->text().toStdString();
      Click(m, 2);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  EXPECT_EQ(shown, StepText(stepX));
}

TEST_F(OptionsDialogTest, StartFlagsDecideTheMachineStepAndTheFirstControls) {
  TScriptedUi ui;
  // 0x2: a changed machine part is neither compared nor written.
  {
    auto dlg = Open(OPTDLG_NO_MACHINE);
    Type(dlg.get(), IDC_OPT_STEP_X, "0.05");
    Click(dlg.get(), 1);
    EXPECT_EQ(dlg->result(), IDOK);
    // 0.05 mm * 16000 = 800, taken over although the machine step is skipped.
    EXPECT_EQ(XOptions.StepX, 800);
    EXPECT_TRUE(ui.Shown().empty());
    EXPECT_TRUE(SetupCommands().empty());
  }
  // 0x1: question 929 even with nothing changed, No preselected; No writes nothing.
  {
    auto dlg = Open(OPTDLG_FORCE_MACHINE);
    ui.Answer(IDNO);
    Click(dlg.get(), 1);
    EXPECT_EQ(dlg->result(), IDOK);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, LoadStr(929));
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    // The mask cuts the default button out of the message flags, which also carry the icon and the
    // set of buttons.
    EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
    EXPECT_TRUE(SetupCommands().empty());
  }
  // 0x8 and 0x80 set their combos at opening.
  XOptions.IsLaserEngrave = 0;
  // Both options are set to the opposite of what the flags ask for, so the texts found below can
  // come only from the flags.
  XOptions.IsDriveA = 1;
  {
    auto dlg = Open(OPTDLG_LASER_ON | OPTDLG_DRIVE_A_OFF);
    EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_LASER_ON)->currentText(), "Yes");
    EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_DRIVE_A)->currentText(), "No");
    Click(dlg.get(), 2);
  }
}

TEST_F(OptionsDialogTest, TheTimersFirstTickAsksToSend) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  auto dlg = Open(OPTDLG_ASK_SEND);
  // The question comes from a timer, which needs a running event loop. The macro handles events
  // until the message is there, for at most 10 seconds.
  QTRY_COMPARE_WITH_TIMEOUT(ui.Shown().size(), size_t{1}, 10000);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(157));
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(dlg->isVisible());
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, BadFieldsAreRefusedWith838AndTheFocusOnThem) {
  TScriptedUi ui;
  auto dlg = Open();
  // The upper limits themselves are accepted: 0.2 * 16000 = 3200 for Z and 0.3 * 16000 = 4800 for
  // X.
  Type(dlg.get(), IDC_OPT_STEP_Z, "0.2");
  Type(dlg.get(), IDC_OPT_STEP_X, "0.3");
  ASSERT_TRUE(dlg->GatherOptions(false, 0));
  EXPECT_EQ(XOptionsEdit.StepZ, 3200);
  EXPECT_EQ(XOptionsEdit.StepX, 4800);
  struct TCase {
    int Field;
    const char* Text;
    const char* Named;  // the field and its range under the message
  };
  // 0.2001 and 0.0019 lie just 0.0001 beyond the limits. The others are a decimal comma, a count
  // one too high, a negative height and an empty field.
  const TCase bad[] = {{IDC_OPT_STEP_Z, "0.2001", "Step Z (mm): 0.002 .. 0.200"},
                       {IDC_OPT_STEP_X, "0.0019", "Step X (mm): 0.002 .. 0.300"},
                       {IDC_OPT_STEP_Y, "0,1", "Step Y (mm): 0.002 .. 0.300"},
                       {IDC_OPT_RESUME, "121", "Connection errors resume time: 0 .. 120 sec"},
                       {IDC_OPT_ZUP, "-1", "Move Z up on finish: 0.0 .. "},
                       {IDC_OPT_STEP_Y, "", "Step Y (mm): 0.002 .. 0.300"}};
  for (const TCase& c : bad) {
    // The good text is put back at the end of each pass, since a field left wrong could be the one
    // refused in the next.
    const QString good = Find<QLineEdit>(dlg.get(), c.Field)->text();
    Type(dlg.get(), c.Field, c.Text);
    ui.Answer(IDOK);
    Click(dlg.get(), 1);
    EXPECT_TRUE(dlg->isVisible()) << c.Text;
    ASSERT_FALSE(ui.Shown().empty());
    // Only the beginning is compared, because the upper limit for the Z lift is left open in the
    // expected text.
    EXPECT_EQ(
        ui.Shown().back().Text.rfind(std::string("Wrong value, please correct\n\n") + c.Named, 0),
        0u)
        << ui.Shown().back().Text;
    EXPECT_EQ(ui.Shown().back().Caption, "Error");
    // focusWidget gives the child that last took the focus in this window, even when the window
    // itself is not active.
    EXPECT_EQ(dlg->focusWidget(), Find<QWidget>(dlg.get(), c.Field)) << c.Text;
    Type(dlg.get(), c.Field, good.toStdString().c_str());
  }
  // A page's opening and a transfer stop the same way, before any command.
  const size_t before = ui.Shown().size();
  Type(dlg.get(), IDC_OPT_RESUME, "121");
  ui.Answer(IDOK);
  Key(dlg.get(), IDC_OPT_STEP_X, Qt::Key_F4);
  // The resume time is made valid again, so that the second refusal can only be about Step X.
  Type(dlg.get(), IDC_OPT_RESUME, "3");
  Type(dlg.get(), IDC_OPT_STEP_X, "1");
  ui.Answer(IDOK);
  Click(dlg.get(), IDC_OPT_VELOCITIES);
  ASSERT_EQ(ui.Shown().size(), before + 2);
  EXPECT_EQ(ui.Shown()[before].Text,
            "Wrong value, please correct\n\nConnection errors resume time: 0 .. 120 sec");
  EXPECT_EQ(ui.Shown()[before + 1].Text,
            "Wrong value, please correct\n\nStep X (mm): 0.002 .. 0.300");
  // Both refusals come before any command, so the controller has seen no exchange.
  EXPECT_TRUE(Sim.With([](TSimModel& m) { return m.Exchanges.empty(); }));
  Type(dlg.get(), IDC_OPT_STEP_X, "0.1");
  {
    // With the fields in range the same kind of button opens its page, which shows that the
    // refusal depended on the values and not on the button.
    TWindowAnswerer page(987, [](QWidget* m) { CloseModal(m); });
    Click(dlg.get(), IDC_OPT_GENERAL);
    EXPECT_TRUE(page.Done);
  }
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, ASpeedTheStepTimerCannotRunIsCorrectedAndTheSecondOkPasses) {
  TScriptedUi ui;
  // Far too fast on purpose. It is set before ControllerHolds, so the simulated controller starts
  // with the same value.
  XOptions.VxFast = 100000000;
  ControllerHolds(XOptions);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  ui.Answer(IDOK);
  Click(dlg.get(), 1);
  EXPECT_TRUE(dlg->isVisible());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Text,
            "Some values are fixed for the next parameter groups:\nVelocities (VxFast)\n");
  // The correction goes into the edited copy while the dialog stays open, so the user can look at
  // it before pressing OK again.
  EXPECT_LT(XOptionsEdit.VxFast, 100000000);
  // The corrected speed passes now: the dialog closes and the message count stays at one.
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  EXPECT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(XOptions.VxFast, XOptionsEdit.VxFast);
}

TEST_F(OptionsDialogTest, TheYDividerOnAnMBoardSetsYAndAAndLowersTheToolWords) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  XOptions.HStep = 0x4344;
  XOptions.HStepImpact = 0x4241;
  XOptions.HStepLaser = 0x4241;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto* button = Find<CLightButton>(dlg.get(), IDC_OPT_DIV_Y);
  EXPECT_EQ(button->text(), "Y/16");
  std::vector<bool> enabled;
  // Queued before the click, as the menu holds up click() until it closes. It notes which entries
  // are enabled and then picks the third one by keyboard.
  QTimer::singleShot(0, [&enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) enabled.push_back(a->isEnabled());
    menu->setActiveAction(menu->actions()[2]);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  button->click();
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(button->text(), "Y/4");
  // Each hex digit is a power of two: 4 means /16 and 2 means /4. The first and third digits, Y
  // and A, go from 4 to 2 while the others stay, so 0x4344 becomes 0x2324. The tool words follow
  // in the same way, 0x4241 to 0x2221.
  EXPECT_EQ(XOptionsEdit.HStep, 0x2324);
  EXPECT_EQ(XOptionsEdit.HStepImpact, 0x2221);
  EXPECT_EQ(XOptionsEdit.HStepLaser, 0x2221);

  // Family K with drive 2 allows no divider above 2 on X.
  Choose(dlg.get(), IDC_OPT_BOARD, 1);
  // The list is filled by appending, so the entries of the first menu have to go.
  enabled.clear();
  QTimer::singleShot(0, [&enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) enabled.push_back(a->isEnabled());
    // This menu is only looked at. Closing it without a choice leaves the divider as it is.
    menu->close();
  });
  Find<CLightButton>(dlg.get(), IDC_OPT_DIV_X)->click();
  // The entries stand for 1, 2, 4, 8 and 16, so only the divider 2 can be chosen here.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, false}));
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, MarkedSettingsArePaintedYellowOrPinkOnceTheMachinesWereTaken) {
  TScriptedUi ui;
  gWorkThread.Results.SetDifWords[0] = DIF_STEP_X | DIF_BOARD;
  {
    auto dlg = Open();
    // rgb() includes the opacity, which is why the expected colour begins with FF.
    EXPECT_EQ(Find<QWidget>(dlg.get(), IDC_OPT_STEP_X)->palette().color(QPalette::Base).rgb(),
              0xFFFFFF50u);
    EXPECT_TRUE(Find<QWidget>(dlg.get(), 2089)->autoFillBackground());
    // Step Y carries no mark, so its field keeps the normal background.
    EXPECT_FALSE(Find<QWidget>(dlg.get(), IDC_OPT_STEP_Y)->autoFillBackground());
    Click(dlg.get(), 2);
  }
  // The flag turns the marks from yellow to pink. It is set before a new dialog is opened, which
  // then paints the marks accordingly.
  gWorkThread.Results.IsSettingsFromMx = true;
  auto dlg = Open();
  EXPECT_EQ(Find<QWidget>(dlg.get(), 2089)->palette().color(QPalette::Window).rgb(), 0xFFFFC0C0u);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest,
       AConfigurationThatCannotBeWrittenShows857WithTheNameAndReasonAndTheDialogStillCloses) {
  TScriptedUi ui;
  // A folder where the file belongs: the finished file cannot take its place.
  const std::string cfg = DataPath(GetCfgFileName());
  std::filesystem::remove(cfg);
  std::filesystem::create_directory(cfg);
  // The log is on and its detail off, so ticking the detail box is a real change whose arrival in
  // XOptions can be checked below.
  XOptions.IsLogFile = 1;
  XOptions.IsLogDetail = 0;
  auto dlg = Open();
  Find<QCheckBox>(dlg.get(), IDC_OPT_LOG_DETAIL)->setChecked(true);
  ui.Answer(IDOK);
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            LoadStr(857) + "\n\nThe file \"" + cfg + "\" cannot be written: Is a directory.");
  EXPECT_EQ(XOptions.IsLogDetail, 1) << "the options are applied all the same";
  // remove also deletes an empty folder, which frees the name for configuration files written
  // later.
  std::filesystem::remove(cfg);
}

TEST_F(OptionsDialogTest, AConfiguredPortThatIsGoneIsListedGreyed) {
  TScriptedUi ui;
  // 57 is a port the system does not have, while COM12 below is one it lists.
  XOptions.MxPort = 57;
  auto dlg = Open();
  QComboBox* ports = Find<QComboBox>(dlg.get(), IDC_OPT_PORT);
  const int gone = ports->findText(" COM57");
  const int present = ports->findText(" COM12");
  ASSERT_GE(gone, 0);
  ASSERT_GE(present, 0);
  EXPECT_EQ(ports->currentIndex(), gone);
  // Only the missing port carries a text colour of its own, and it stays selected, so opening the
  // dialog does not change the choice.
  EXPECT_TRUE(ports->itemData(gone, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(ports->itemData(present, Qt::ForegroundRole).isValid());
  // Without COM ports a COM port choice falls back to any USB machine.
  Find<QCheckBox>(dlg.get(), IDC_OPT_COM)->click();
  // The box is unticked by the click. The configured COM port can no longer be chosen, so the
  // edited port becomes 0 and the COM entries leave the list.
  EXPECT_EQ(XOptionsEdit.MxPort, 0);
  EXPECT_EQ(ports->findText(" COM12"), -1);
  Click(dlg.get(), 2);
}

}  // namespace

namespace {

TEST_F(OptionsDialogTest, TheSerialNumberShowsTheMachinesFirmwareVersionBeforeItsId) {
  // The three lower bytes are shown from the lowest up, with three digits each: 01, 02 and 03 give
  // 001.002.003. The top byte does not appear.
  XOptions.SetupHeader = 0x02030201;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // 98 = 12 * 8 + 2 is shown as 12.2, and the letter in the next element follows it directly.
    gWorkThread.Blocks.HubHeader[0] = 98;  // 12.2
    gWorkThread.Blocks.HubHeader[1] = 'A';
  }
  auto dlg = Open();
  EXPECT_EQ(Find<QPushButton>(dlg.get(), IDC_OPT_MACHINE_ID)->text().toStdString(),
            "12.2A - 001.002.003");
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // With an empty header there is no version to show, so the button carries the id alone,
    // without the dash.
    gWorkThread.Blocks.HubHeader = {};
  }
  dlg = Open();
  EXPECT_EQ(Find<QPushButton>(dlg.get(), IDC_OPT_MACHINE_ID)->text().toStdString(), "001.002.003");
}

}  // namespace

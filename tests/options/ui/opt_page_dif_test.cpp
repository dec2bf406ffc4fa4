// Settings that differ from the controller's setup, end to end: a machine command meets a
// simulated controller whose fast X speed and milling fast feed differ, ends with the settings
// difference, and the Options dialog it opens shows the velocity and motor drive pages at once
// with those fields painted.

#include <gtest/gtest.h>

#include <optional>

#include "link/modal/modal_mcmd.h"
#include "link/wire/exit_code.h"
#include "options/opt_page_format.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "work/finish/finish_work.h"

namespace {

// Follows a settings difference from the command that meets it to the dialogs it opens. Each test
// changes a copy of XOptions, gives it to the simulated controller and runs a command that fails
// with EXIT_SETDIF; ProcessFinishWork then asks whose settings to use and opens the windows.
// Answers and window answerers must be ready before that call, since the windows open and close
// inside it. The first test closes the windows with Cancel and checks the painting, the second
// presses OK and checks what was written.
constexpr std::chrono::seconds kSendNoticeWait{20};

TEST_F(OptionsDialogTest, AMachineCommandMeetingOtherSpeedsOpensTheirPagesPainted) {
  // Not taking the machine's settings paints yellow, taking them pink.
  for (const auto& [answer, colour] :
       {std::pair{IDNO, 0xFFFFFF50u}, std::pair{IDYES, 0xFFFFC0C0u}}) {
    TScriptedUi ui;
    // Kept settings are to be sent: the dialog's first tick says so (157).
    const size_t messages = answer == IDNO ? 2 : 1;
    // Copied afresh on each pass, so the speeds differ again whatever the previous answer did to
    // XOptions.
    TOptions machine = XOptions;
    machine.VxFast = XOptions.VxFast + 100;
    machine.MillVFast = XOptions.MillVFast + 1000;
    ControllerHolds(machine);
    EXPECT_EQ(DoModalMCmd(MCMD_INFO, MODAL_SHOW_ERROR, kPort, 0), 0);
    ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SETDIF);

    std::vector<std::string> opened;
    // The starting values are the opposite of what is expected, so a window that did not open
    // makes the checks below fail.
    QRgb fastX = 0, fastFeed = 0;
    bool slowX = true, maxX = true;
    // Each handler creates the answerer for the next window before closing its own. They are
    // declared out here because they must live on after the handler that creates them has
    // returned.
    std::optional<TModalAnswerer> motor, options;
    TModalAnswerer velocity([&](QWidget* m) {
      opened.push_back(m->windowTitle().toStdString());
      fastX = Find<QWidget>(m, 1223)->palette().color(QPalette::Base).rgb();
      slowX = Find<QWidget>(m, 1225)->autoFillBackground();
      motor.emplace([&](QWidget* p) {
        opened.push_back(p->windowTitle().toStdString());
        fastFeed = Find<QWidget>(p, 1575)->palette().color(QPalette::Base).rgb();
        maxX = Find<QWidget>(p, 1567)->autoFillBackground();
        options.emplace([&](QWidget* o) {
          opened.push_back(o->windowTitle().toStdString());
          // Keeps the event loop turning until the dialog's tick has shown its notice. After Yes
          // there is a single message, already shown, so the wait ends at once.
          EXPECT_TRUE(RunLoopUntil([&] { return ui.Shown().size() == messages; }, kSendNoticeWait));
          Click(o, 2);
        });
        Click(p, 2);
      });
      Click(m, 2);
    });
    ui.Answer(answer);
    if (answer == IDNO) ui.Answer(IDOK);
    ProcessFinishWork();
    ASSERT_EQ(ui.Shown().size(), messages);
    EXPECT_NE(ui.Shown()[0].Text.find("Settings are differ in the machine"), std::string::npos);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"Velocities", "Motor drive parameters", "Options"}));
    EXPECT_EQ(fastX, colour);
    EXPECT_EQ(fastFeed, colour);
    EXPECT_FALSE(slowX);
    EXPECT_FALSE(maxX);
    // Words left set would open the same pages at the next opening of the Options dialog.
    for (int32_t word : gWorkThread.Results.SetDifWords) EXPECT_EQ(word, 0) << "cleared after";
  }
}

TEST_F(OptionsDialogTest, SettingsKeptAgainstTheMachinesAreSentByOkAndTheNextCommandRuns) {
  TScriptedUi ui;
  TOptions machine = XOptions;
  machine.IsDirPlusY = !XOptions.IsDirPlusY;
  ControllerHolds(machine);
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, MODAL_SHOW_ERROR, kPort, 0), 0);
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SETDIF);

  ui.Answer(IDNO);
  ui.Answer(IDOK);
  TModalAnswerer options([&](QWidget* o) {
    // OK pressed before the notice would close the dialog too early, and the second message would
    // be missing.
    ASSERT_TRUE(RunLoopUntil([&] { return ui.Shown().size() == 2; }, kSendNoticeWait));
    Click(o, 1);
  });
  ProcessFinishWork();
  const std::vector<TScriptedUi::TShown> shown = ui.Shown();
  ASSERT_EQ(shown.size(), 2u) << "OK asks nothing more";
  EXPECT_NE(shown[1].Text.find("to send options to the machine"), std::string::npos)
      << shown[1].Text;
  // Checked first because the setup is read from element 0 below.
  ASSERT_EQ(SetupWrites(), 1u);
  TSetupState wanted;
  LoadSetupFromOptions(wanted, XOptions);
  const TSetupState written =
      Sim.With([](TSimModel& m) { return DeserializeSetupState(m.SetupWrites[0]); });
  EXPECT_EQ(written.Flags, wanted.Flags);
  EXPECT_EQ(XOptions.IsDirPlusY, !machine.IsDirPlusY) << "the program's settings stay";

  // The same command that failed above now succeeds, because the controller holds the settings
  // just written.
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, MODAL_SHOW_ERROR, kPort, 0), 1);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
}

}  // namespace

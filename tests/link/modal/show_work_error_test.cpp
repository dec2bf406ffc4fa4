/*
 * Checks what ShowWorkError shows, logs and returns for the different ways a worker run can end.
 * The tests put their situation into the global worker object and XOptions, queue the user's
 * button presses with Ui.Answer, call the function and then read back the recorded boxes, the log
 * and the calls that reached the main frame. A reported error returns 1, while ends that need no
 * message, and the questions about differing settings or boards, return 0 whatever the user
 * answers. Answers must be queued before the call that shows the box.
 */
#include "link/modal/show_work_error.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/log_sink_recorder.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

class ShowWorkErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    // This is where the COM5 in the expected captions comes from; a test that needs another port
    // overrides it before the call.
    XOptions.MxPort = 5;
  }
  void TearDown() override { gWorkThread.Reset(); }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TLogSinkRecorder Log;
};

}  // namespace

TEST_F(ShowWorkErrorTest, AnErrorBoxCaptionedWithThePort) {
  Ui.Answer(IDOK);
  // The third argument is read according to the error code: 4 names end-switch Y1 here, while for
  // OE_MSP_WRREG below 0x8 means axis A and 0x2 axis Y.
  EXPECT_EQ(ShowWorkError(EXIT_ERROR, OE_ENDSW, 4), 1);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Machine error number 1\nend-switch Y1");
  EXPECT_EQ(shown[0].Caption, "Error (machine num. COM5)");
  EXPECT_EQ(shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
  // Caption and text are logged as one entry, closed by a line break that the box itself does not
  // have.
  EXPECT_EQ(Log.UiTexts(), (std::vector<std::string>{
                               "ErrorWin(): Error (machine num. COM5): Machine error number 1\n"
                               "end-switch Y1\n"}));
  EXPECT_EQ(Frame.EscRemoteCloses, 0);
}

TEST_F(ShowWorkErrorTest, TheWorkersVersionMarkChoosesTheVersionMessage) {
  Ui.Answer(IDOK);
  Ui.Answer(IDOK);
  // Exit code and return value are the same in both calls, so this mark alone decides which of the
  // two texts appears.
  gWorkThread.Results.IsVersionMsgNewer = true;
  EXPECT_EQ(ShowWorkError(EXIT_VERDIF, 0, 0), 1);
  gWorkThread.Results.IsVersionMsgNewer = false;
  EXPECT_EQ(ShowWorkError(EXIT_VERDIF, 0, 0), 1);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, "Vorblen version mismatch.");
  EXPECT_EQ(shown[1].Text, "Different versions for the machine and Vorblen software.");
}

TEST_F(ShowWorkErrorTest, WithoutAPortTheLastOneIsNamed) {
  // With port 0 the caption has no number of its own to name, so it falls back to LastMxPort, here
  // 12.
  XOptions.MxPort = 0;
  XOptions.LastMxPort = 12;
  Ui.Answer(IDOK);
  EXPECT_EQ(ShowWorkError(EXIT_RSERR, 0, 0), 1);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "no connection found");
  EXPECT_EQ(shown[0].Caption, "Error (machine num. COM12)");
}

TEST_F(ShowWorkErrorTest, TheEscapeRemoteDialogClosesBeforeTheMessage) {
  gWorkThread.Handshake.IsEscRemoteShown = true;
  Ui.Answer(IDOK);
  EXPECT_EQ(ShowWorkError(EXIT_MXRESET, 0, 0), 1);
  EXPECT_EQ(Frame.EscRemoteCloses, 1);
}

TEST_F(ShowWorkErrorTest, TheSetupWriteNamesTheOffsetThatDiffers) {
  // The offset is set by hand and must turn up in the text; only that part is matched, so the rest
  // of the wording may change.
  gWorkThread.Results.SetupDiffOffset = 244;
  Ui.Answer(IDOK);
  EXPECT_EQ(ShowWorkError(EXIT_CANTWRSETUP, 0, 0), 1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("(offset: 244)"), std::string::npos);
}

TEST_F(ShowWorkErrorTest, EndsThatNeedNoMessageShowNone) {
  // The error code and mask are ones that give a box under EXIT_ERROR, so the silence can only
  // come from the exit code. The int braces give the list a single element type beside the plain
  // numbers.
  for (int exitCode :
       {int{EXIT_UNKNOWN}, int{EXIT_DONE}, int{EXIT_SHUTDOWN}, int{EXIT_STOP}, 8, 15, -1})
    EXPECT_EQ(ShowWorkError(exitCode, OE_ENDSW, 4), 0) << exitCode;
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(ShowWorkErrorTest, DifferingSettingsAreTakenFromTheMachineOnYes) {
  // The worker's Setup holds the machine's side: StepX 4321 against 1000 in the options, and the A
  // motor flag set against IsDriveA 0. No comes first and must leave the options as they are, so
  // the same difference is still there for Yes.
  gWorkThread.Setup.StepX = 4321;
  gWorkThread.Setup.Flags = M_MOTOR_A;
  XOptions.StepX = 1000;
  XOptions.IsDriveA = 0;
  Ui.Answer(IDNO);
  EXPECT_EQ(ShowWorkError(EXIT_SETDIF, 0, 0), 0);
  EXPECT_FALSE(gWorkThread.Results.IsSettingsFromMx);
  EXPECT_EQ(XOptions.StepX, 1000);

  Ui.Answer(IDYES);
  EXPECT_EQ(ShowWorkError(EXIT_SETDIF, 0, 0), 0);
  // Both answers return 0, so a caller can learn the user's choice only from this mark.
  EXPECT_TRUE(gWorkThread.Results.IsSettingsFromMx);
  EXPECT_EQ(XOptions.StepX, 4321);
  EXPECT_EQ(XOptions.IsDriveA, 1);

  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text,
            "Settings are differ in the machine and Vorblen.\nDo you want to transfer settings "
            "from machine to Vorblen?");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[0].Flags & MB_TYPEMASK, MB_YESNO);
  EXPECT_TRUE(shown[0].Flags & MB_SYSTEMMODAL);
}

TEST_F(ShowWorkErrorTest, ADifferentBoardAsksTheBoardQuestion) {
  Ui.Answer(IDYES);
  EXPECT_EQ(ShowWorkError(EXIT_BOARDDIF, 0, 0), 0);
  EXPECT_TRUE(gWorkThread.Results.IsSettingsFromMx);
  // Yes has just set the mark, so this second call also proves that No clears it rather than
  // merely leaving it alone.
  Ui.Answer(IDNO);
  EXPECT_EQ(ShowWorkError(EXIT_BOARDDIF, 0, 0), 0);
  EXPECT_FALSE(gWorkThread.Results.IsSettingsFromMx);
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

TEST_F(ShowWorkErrorTest, AnADriveFaultOffersToSwitchTheADriveOff) {
  XOptions.IsDriveA = 1;
  // A difference noted earlier, which must survive: the change adds 0x8000 in word 0 and leaves
  // word 3 at 0x10.
  gWorkThread.Results.SetDifWords[3] = 0x10;
  Ui.Answer(IDYES);
  EXPECT_EQ(ShowWorkError(EXIT_ERROR, OE_MSP_WRREG, 0x8), 1);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text,
            "Machine error number 35. axis A: write register\n\n"
            "If there is NO additional drive Y on the machine, run \"Options\" dialog. Turn off "
            "A-drive and write settings to the machine.");
  EXPECT_EQ(shown[0].Caption, "Error (machine num. COM5)");
  EXPECT_EQ(XOptions.IsDriveA, 0);
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0], 0x8000);
  EXPECT_EQ(gWorkThread.Results.SetDifWords[3], 0x10);
  // A single entry: accepting opens the options once.
  EXPECT_EQ(Frame.OptionsPages, std::vector<int>{133});
}

TEST_F(ShowWorkErrorTest, DecliningTheChangeLeavesTheOptionsAlone) {
  XOptions.IsDriveA = 1;
  Ui.Answer(IDNO);
  // Declining still returns 1, because the fault itself has been reported; only the change to the
  // drive and the opening of the options are left out.
  EXPECT_EQ(ShowWorkError(EXIT_ERROR, OE_MSP_WRREG, 0x8), 1);
  EXPECT_EQ(XOptions.IsDriveA, 1);
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0], 0);
  EXPECT_TRUE(Frame.OptionsPages.empty());
  // On axis Y the same fault is an ordinary error box.
  Ui.Answer(IDOK);
  EXPECT_EQ(ShowWorkError(EXIT_ERROR, OE_MSP_WRREG, 0x2), 1);
  const auto shown = Ui.Shown();
  // The declined question counts as the first box, so the axis Y error is the second.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].Text, "Machine error number 35\naxis Y: write register");
  EXPECT_EQ(shown[1].Flags & MB_ICONMASK, MB_ICONERROR);
}

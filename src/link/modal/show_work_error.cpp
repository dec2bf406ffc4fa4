/*
 * Turns a command's exit code into what the user sees. The two settings-difference codes ask a
 * question, keep the answer in IsSettingsFromMx and return 0; other codes go through
 * FormatWorkError, whose result decides between no message, a plain error box and the offer to
 * switch the A drive off. XOptions is changed here under WorkLock, which is taken only after the
 * user has answered, so it is not held while a question is open.
 */
#include "link/modal/show_work_error.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/wire/work_error_text.h"
#include "link/modal/board_question.h"
#include "link/modal/warn_change_options.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kSettingsQuestion = 859;
constexpr int kDriveAHint = 1202;
constexpr int kOptionsDriveAPage = 133;
constexpr int32_t kDriveADifference = 0x8000;

// The controller's settings kept by the worker, taken into the options in force.
void TakeControllerSettings(TWorkThread& w) {
  std::lock_guard lock(w.WorkLock);
  XOptions.FromSetupState(w.Setup);
}

// The A drive the machine reports a fault of may not be fitted at all: offer to switch it off.
void OfferDriveAOff(TWorkThread& w, const std::string& text, const std::string& caption) {
  // Continue and Escape both end here with the options unchanged.
  if (WarnChangeOptions(text + LoadStr(kDriveAHint), caption) != IDYES) return;
  {
    std::lock_guard lock(w.WorkLock);
    XOptions.IsDriveA = 0;
    w.Results.SetDifWords[0] = kDriveADifference;
  }
  // The lock is released before the dialog runs. Without a main frame the drive is still switched
  // off and only the dialog is left out.
  if (gMainFrame) gMainFrame->RunOptionsDlg(kOptionsDriveAPage);
}

}  // namespace

int ShowWorkError(int exitCode, int hubErr, int detail) {
  TWorkThread& w = gWorkThread;
  if (exitCode == EXIT_SETDIF) {
    const bool take =
        YesNoDialogId(kSettingsQuestion, STR_CAPTION_WARNING, MB_YESNO | MB_SYSTEMMODAL) == IDYES;
    // Stored for No as well, so that an earlier Yes does not stay in force.
    w.Results.IsSettingsFromMx = take;
    if (take) TakeControllerSettings(w);
    return 0;
  }
  if (exitCode == EXIT_BOARDDIF) {
    // Only the answer is recorded; unlike EXIT_SETDIF, a Yes does not touch XOptions here.
    w.Results.IsSettingsFromMx = AskTransferBoardSettings();
    return 0;
  }
  const TWorkErrorText message = FormatWorkError(
      exitCode, hubErr, detail, w.Results.SetupDiffOffset, w.Results.IsVersionMsgNewer);
  if (!message.Shown) return 0;
  if (w.Handshake.IsEscRemoteShown && gMainFrame) gMainFrame->CloseEscRemoteDlg();
  // With MxPort 0 the caption is made from LastMxPort instead.
  const std::string caption =
      FormatWorkErrorCaption(XOptions.MxPort != 0 ? XOptions.MxPort : XOptions.LastMxPort);
  if (message.DriveA)
    OfferDriveAOff(w, message.Text, caption);
  else
    ErrorWin(message.Text, caption);
  return 1;
}

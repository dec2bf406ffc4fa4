#include "options/setup_read.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "link/modal/board_question.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"

namespace {

// The port a command of the options runs on: the chosen one, or the last machine used when any
// USB machine will do.
int CommandPort(const TOptions& o) { return o.MxPort != 0 ? o.MxPort : o.LastMxPort; }

// While it lives, the commands started compare the controller's board with the record's.
class TRecordBoardForCommands {
 public:
  explicit TRecordBoardForCommands(const TOptions& o) {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.EditBoardIC = o.BoardIC;
    gWorkThread.Command.EditDriveIC = o.DriveIC;
  }
  ~TRecordBoardForCommands() {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.EditBoardIC = -1;
    gWorkThread.Command.EditDriveIC = -1;
  }
  TRecordBoardForCommands(const TRecordBoardForCommands&) = delete;
  TRecordBoardForCommands& operator=(const TRecordBoardForCommands&) = delete;
};

int ReadOnce(const TOptions& rec, int timeMs) {
  TRecordBoardForCommands board(rec);
  return DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK, CommandPort(rec),
                     timeMs);
}

// The board question about the record's board; the answer is the worker's until the next one.
bool AskTakeBoard(const TOptions& rec) {
  TWorkThread& w = gWorkThread;
  const std::string text =
      FormatBoardQuestion(w.Link.ReportedBoard, w.Link.ReportedDrive, rec.BoardIC, rec.DriveIC);
  return YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void ClearBoardDifference() {
  TWorkThread& w = gWorkThread;
  w.Results.MCmdExitCode = EXIT_DONE;
  w.Flags.IsFinished = false;
}

}  // namespace

bool ReadSetupInto(TOptions& rec, int timeMs, const TSetupReadHooks& hooks) {
  TWorkThread& w = gWorkThread;
  int result = ReadOnce(rec, timeMs);
  if (w.Results.MCmdExitCode == EXIT_BOARDDIF) {
    const bool take = AskTakeBoard(rec);
    w.Results.IsSettingsFromMx = take;
    ClearBoardDifference();
    if (take) {
      int board = 0, drive = 0;
      {
        std::lock_guard lock(w.WorkLock);
        board = w.Link.ReportedBoard;
        drive = w.Link.ReportedDrive;
      }
      hooks.TakeBoard(board, drive);
      if (hooks.Refill) hooks.Refill();
      // The command resets the worker's results; the user's answer stays.
      result = ReadOnce(rec, timeMs);
      w.Results.IsSettingsFromMx = true;
      if (w.Results.MCmdExitCode == EXIT_BOARDDIF) ClearBoardDifference();
    } else if (hooks.Refill) {
      hooks.Refill();
    }
  }
  if (!result) return false;
  TSetupState setup;
  {
    std::lock_guard lock(w.WorkLock);
    setup = w.Setup;
  }
  rec.FromSetupState(setup);
  return true;
}

/*
 * Puts the yes/no question on whether to take the controller's board kind.
 * AskTransferBoardSettings picks the options record by the dialog flag, FormatBoardQuestion turns
 * both board and drive pairs into names, and a Yes comes back as true. Nothing is changed in the
 * options here; acting on the answer is left to the caller.
 */
#include "link/modal/board_question.h"

#include <atomic>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kBoardQuestion = 1171;
constexpr int kUnknownBoard = 4;

std::atomic<bool> gOptionsDlgOpen{false};

// Only the known kinds have a name; anything else the controller reports shows as "???".
int BoardIndexOf(int boardIC, int driveIC) {
  // Both numbers are checked before the lookup: the pair 1, 2 goes to GetBoardIndex, while 2, 0 or
  // 0, 3 gives entry 4 directly.
  if (boardIC < 0 || boardIC > 1 || driveIC < 0 || driveIC > 2) return kUnknownBoard;
  return GetBoardIndex(boardIC, driveIC);
}

}  // namespace

void SetOptionsDlgOpen(bool open) { gOptionsDlgOpen = open; }
bool IsOptionsDlgOpen() { return gOptionsDlgOpen; }

std::string FormatBoardQuestion(int mxBoardIC, int mxDriveIC, int boardIC, int driveIC) {
  const std::string format = LoadStr(kBoardQuestion);
  char text[512];
  // The format comes from the string table, so its text must keep to two %s, the controller's name
  // first. A result over 511 characters is cut.
  std::snprintf(text, sizeof text, format.c_str(), BoardNames[BoardIndexOf(mxBoardIC, mxDriveIC)],
                BoardNames[BoardIndexOf(boardIC, driveIC)]);
  return text;
}

bool AskTransferBoardSettings() {
  const TWorkThread& w = gWorkThread;
  const TOptions& o = IsOptionsDlgOpen() ? XOptionsEdit : XOptions;
  const std::string text =
      FormatBoardQuestion(w.Link.ReportedBoard, w.Link.ReportedDrive, o.BoardIC, o.DriveIC);
  return YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) == IDYES;
}

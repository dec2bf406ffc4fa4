#include "link/worker/board_question.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"

namespace {

constexpr int kBoardQuestion = 61131;
constexpr int kWarningCaption = 811;

}  // namespace

bool AskTransferBoardSettings() {
  return YesNoDialogId(kBoardQuestion, kWarningCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

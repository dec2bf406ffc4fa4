#include "link/modal/board_question.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

namespace {

constexpr int kBoardQuestion = 61131;

}  // namespace

bool AskTransferBoardSettings() {
  return YesNoDialogId(kBoardQuestion, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) == IDYES;
}

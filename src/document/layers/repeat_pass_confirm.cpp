/*
 * Asks the user before a layer change that reaches its repeat passes; without a pass there is no
 * question, and an answer other than Yes stops the change.
 */
#include "document/layers/repeat_pass_confirm.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int ASK_PASSES_CHANGE = 417;

}  // namespace

int ConfirmRepeatPassChange(int slot) {
  if (!FindRepeatPass(slot, -1)) return 1;
  return YesNoDialogId(ASK_PASSES_CHANGE, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES
             ? 1
             : 0;
}

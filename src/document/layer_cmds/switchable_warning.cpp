#include "document/layer_cmds/switchable_warning.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

// The warning dialog with its "Do not show this message again" box is not built yet
// (docs/stand-ins.md): a Yes/No question stands in for it, so the switch stays as it is.
int AskSwitchableWarning(int textId, const int& showSwitch) {
  if (!showSwitch) return IDYES;
  return YesNoDialogId(textId, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) == IDYES ? IDYES : IDNO;
}

/*
 * Asks for confirmation, then sets the bar's two overrides from a freshly constructed options
 * record.
 */
#include "shell/ui/mill_panel_reset.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "views/ui/info_bar.h"

namespace {

constexpr int kMsgResetMillPanel = 673;

}  // namespace

void ResetMillPanel(CKweltDlgBar* bar) {
  if (!bar) return;
  // The second button, No, is the default, so Enter alone resets nothing.
  if (YesNoDialogId(kMsgResetMillPanel, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  const TOptions defaults;
  bar->SetFastFeedOverride(defaults.IsMillOvrFF != 0);
  bar->SetFeedOverride(defaults.MillVOvrPercent, 0);
}

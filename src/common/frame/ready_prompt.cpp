/*
 * Runs the installed rule in place of the built-in text; the pointer is a plain global without a
 * lock.
 */
#include "common/frame/ready_prompt.h"

#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"

namespace {
TReadyPromptRule gReadyPromptRule = nullptr;
}

void ShowReadyPrompt() {
  if (gReadyPromptRule)
    gReadyPromptRule();
  else
    Ui().SetStatusText(LoadStr(132));
}

void SetReadyPromptRule(TReadyPromptRule rule) { gReadyPromptRule = rule; }

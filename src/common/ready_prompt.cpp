/*
 * Shows string 132 as the status text through the installed UI services.
 */
#include "common/ready_prompt.h"

#include "common/string_table.h"
#include "common/ui_services.h"

void ShowReadyPrompt() { Ui().SetStatusText(LoadStr(132)); }

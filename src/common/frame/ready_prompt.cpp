#include "common/frame/ready_prompt.h"

#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"

void ShowReadyPrompt() { Ui().SetStatusText(LoadStr(132)); }

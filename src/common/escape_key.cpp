/*
 * Polls the UI services for Escape and appends string 253 to a text.
 */
#include "common/escape_key.h"

#include "common/string_table.h"
#include "common/ui_services.h"

bool IsEscPressed() { return Ui().PollEscape(); }

void AppendPressEscText(std::string& text) { text += LoadStr(253); }

/*
 * Takes Escape polling from the user-interface services and the prompt's wording from the string
 * table.
 */
#include "common/frame/escape_key.h"

#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"

bool IsEscPressed() { return Ui().PollEscape(); }

void AppendPressEscText(std::string& text) { text += LoadStr(253); }

#pragma once
// The warning that offers to change the options (after an A-drive fault, for one): the
// message, and the choice between changing the options and going on as they are. Stands in as
// a Yes/No message box for the warning dialog with its own buttons (docs/stand-ins.md).

#include <string>

// IDYES (6) when the user chose to change the options, else another button.
int WarnChangeOptions(const std::string& text, const std::string& caption);

#pragma once
// The warning that offers to change the options (after an A-drive fault, for one): the
// message, and the choice between changing the options and going on as they are.

#include <string>

// IDYES (6) when the user chose "Change options", IDNO "Continue", IDCANCEL Escape.
int WarnChangeOptions(const std::string& text, const std::string& caption);

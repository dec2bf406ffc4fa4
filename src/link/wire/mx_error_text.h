#pragma once
// The texts that name a controller error for the user: the code as a number (with its detail
// code, "1 / 3", for the errors that carry one) and the error's message, with the detail's name
// in parentheses where the detail names an end switch, a sensor fault or a warning.

#include <string>

// Both texts are cleared first. False (and both left empty) for a code outside 1..46 and for a
// named detail beyond its list.
bool FormatMxErrorCode(unsigned code, unsigned detail, std::string& codeText, std::string& message);

#pragma once
// A number typed into a placement dialog, read as the C locale writes it whatever the user's
// locale: leading blanks and a '+' are skipped and anything after the number is ignored.

#include <string>

// "Wrong value, please correct": the answer to every number a placement dialog refuses.
constexpr int MSG_PLACEMENT_WRONG_VALUE = 838;
constexpr double PLACEMENT_MM_PER_INCH = 25.4;

// False when the text does not begin with a number.
bool ReadPlacementNumber(const std::string& text, double& value);

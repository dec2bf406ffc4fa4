#pragma once
// The refusal of a typed value (838 "Wrong value, please correct") that says which field it
// was and what the field takes: its label as the dialog shows it and the range in the field's
// own format and unit, on a line of their own.

#include <string>

// label: the field's label ("Scan step:"); format: a printf format of one number; unit: the
// unit's text, empty for none.
std::string WrongValueText(const std::string& label, double min, double max, const char* format,
                           const std::string& unit);

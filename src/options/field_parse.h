#pragma once
// The numbers typed into the option dialogs, read in the C locale whatever the user's: a point
// is the decimal separator. Each reader gives nothing for a text that is no number or a value
// out of its range; the dialog then shows 838 and puts the focus on the field.

#include <optional>
#include <string>

// A decimal number, with blanks around it; nothing else may follow.
std::optional<double> ReadDecimal(const std::string& text);
// A whole decimal number, with blanks around it.
std::optional<int> ReadWhole(const std::string& text);

// Halves away from zero.
int RoundHalfAway(double v);

// The ranges of the main page's fields: a step in 1/16000 mm, the resume time in seconds.
constexpr int STEP_VALUE_MIN = 32, STEP_VALUE_MAX = 4800, STEP_VALUE_MAX_Z = 3200;
constexpr int RESUME_TIME_MAX_SEC = 120;

// A step length in mm as 1/16000 mm, cut toward zero: 32..4800 (Z, axis 2: 32..3200).
std::optional<int> ParseStepValue(const std::string& text, int axis);
// "Move Z up on finish" in mm (inches) as micrometres: 0..zMoveMkm.
std::optional<int> ParseZFinishUpValue(const std::string& text, bool inches, int zMoveMkm);
// The connection errors' resume time in seconds: 0..120.
std::optional<int> ParseResumeTimeValue(const std::string& text);
// A length in mm as micrometres: 50..limit.
std::optional<int> ParseStepFieldValue(const std::string& text, int limit);
// A length in the display unit as micrometres: 1..80000, and with a limit of 1 or more not above
// it, compared in the display unit.
std::optional<int> ParseLengthFieldValue(const std::string& text, bool inches, int limit);
// A count: 10..10000.
std::optional<int> ParseCountFieldValue(const std::string& text);
// A percentage as typed, 1..99, taken to the nearest whole number.
std::optional<int> ParsePercentFieldValue(const std::string& text);

#pragma once
// The Mask dialog's two values apart from its window: the slope angle (degrees, 0..90) and the
// range (cells, 1..100) of the detail mask, taken as typed into the options.

#include <string>

// A text read as a number in range that differs from the option by more than 1e-4 is stored;
// true when it was (the worker then starts again).
bool TakeMaskAngleText(const std::string& text);
// The range likewise, taken as a whole number.
bool TakeMaskRangeText(const std::string& text);
// "Clear": the angle becomes 0 unless it is 0 already; true when it changed.
bool ClearMaskAngle();
// The values in the dialog's formats ("%.1lf", "%.0lf").
std::string FormatMaskAngle();
std::string FormatMaskRange();

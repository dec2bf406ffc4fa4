#pragma once
// The text of a raster step of the Materials panel: the step times the combined method's
// magnification in millimetres, then a letter for the magnification ('@' for 1, 'A' for 2,
// 'B' for 3, ...), as "%5.3lf%c".

#include <string>
#include <string_view>

// steps in 1/16000 mm.
std::string FormatStepText(int steps, int multiplier);

// The index of the main frame's raster-step entry whose text is the given one; -1 when none
// matches or there is no main frame.
int FindStepIndex(std::string_view text);

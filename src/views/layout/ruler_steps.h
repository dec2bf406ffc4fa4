#pragma once
// The tick step of the layout view's rulers: the first of 0.1, 0.2, 0.5, 1, 2, 5, 10, ... units
// (at most 5000) whose ticks stand further apart than the gap a label needs, and its labels.

#include <string>

// unitMm 1 (millimetres) or 25.4 (inches); pxPerMm view pixels per millimetre; gapPx the room
// a label needs. The step in millimetres.
double RulerStep(double unitMm, double pxPerMm, double gapPx);
// A label's text for a value in units: one decimal when the step is below one unit.
const char* RulerLabelFormat(double stepMm, double unitMm);
// The label of a value in units in that format. The first tick at or past the ruler's start
// may be counted as a negative zero: its label is 0 all the same.
std::string RulerLabelText(double valueUnits, const char* format);

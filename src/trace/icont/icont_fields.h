#pragma once
// What the Input contour panel's fields do to the input contour: the point number picks the
// current point, X and Y move it. Typed values that do not parse or lie out of range change
// nothing; the field shows the stored value again on its next refresh.

#include <string>

struct TICont;

// The farthest a point may lie from the first point on either axis, mm.
constexpr double ICONT_COORD_LIMIT_MM = 4000;

// The text read as a number the way the panel's fields read it (a leading "%lg"); false when
// it is none.
bool ParseIContNumber(const std::string& text, double& value);

// The current point after the point number field's text (1-based). With a delta (the up-down's
// step) the number is moved by it and stops at the first or last point; without one a number
// outside 1..count leaves the current point. Returns the new current index, already set.
int ApplyIContPointNumber(TICont& c, const std::string& text, int delta);

// The current point's X (axis 0) or Y (axis 1) becomes mm, rounded to micrometres, when the
// value lies within ±ICONT_COORD_LIMIT_MM and there is a current point; false otherwise.
bool SetIContCoord(TICont& c, int axis, double mm);

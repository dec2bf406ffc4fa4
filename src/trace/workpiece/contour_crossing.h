#pragma once
// Whether a workpiece contour crosses itself.

#include <vector>

#include "common/math/geometry.h"

// The index of the first segment (from point i to point i + 1; the closing segment from the last
// point back to the first has the last index) that crosses an earlier one, or -1. A closing
// point equal to the first is not a segment of its own; two neighbouring segments meeting at
// their shared vertex, and the closing segment meeting the first one at point 0, do not cross.
int FindContourSelfCrossing(const std::vector<Txy>& contour);

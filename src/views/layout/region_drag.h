#pragma once
// The work region as the layout edit mode's mouse changes it, in work units on the 0.1 mm grid:
// moved by whole grid steps, or one or two of its edges taken to a grid point by a handle.

#include <cstdint>

#include "common/math/rect.h"

// The move of a drag along one axis in work units: the pixels over the scale, rounded to the
// nearest grid step, halves up.
int32_t RegionMoveStep(int pixels, double scale);
// The region with the edges of a handle (1 top, 2 bottom, 3 left, 4 right, 5 top-left,
// 6 top-right, 7 bottom-left, 8 bottom-right) at the grid point, normalised.
TRect ResizeRegion(const TRect& region, int handle, int32_t x, int32_t y);

#pragma once
// The move of the work region as the layout edit mode's mouse drags it, in work units on the
// 0.1 mm grid.

#include <cstdint>

// The move of a drag along one axis in work units: the pixels over the scale, rounded to the
// nearest grid step, halves up.
int32_t RegionMoveStep(int pixels, double scale);

#pragma once
// The raster steps the combined method may use with the machine's Y step unit: each step a
// multiple of the unit, each magnification 2, 3 or 4, the enlarged element 3120..6480
// (1/16000 mm), ordered by the enlarged element and then by magnification. The grey limit of
// an entry follows from its magnification (SetCombMode).

#include <vector>

#include "common/frame/main_frame.h"

constexpr int MAX_RASTER_STEPS = 64;

// The table for the Y step unit (1/16000 mm); empty for a unit below 1.
std::vector<TRasterStep> BuildRasterStepTable(int yUnit);

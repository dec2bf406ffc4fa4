#pragma once
// The value of each control of the Materials panel applied to the current layer's material
// (layer, with its material index into the raster table, -1 none). Each writes the material
// under the work lock, which the work thread reads while it engraves; questions, the picture
// rebuild and the refreshes run outside it. Each answers whether the material changed.

#include "materials/tones/tones_apply.h"

class TLayer;

// A (curve 0) or P (curve 1) at the selected tone level.
bool ApplyCurveValue(TLayer& layer, int curve, int direct, double value, const TApplyInput& in);
// The raster step in mm.
bool ApplyStepValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in);
// The dot frequency in Hz.
bool ApplyFreqValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in);
// The feed in mm/min (typed: in the units shown).
bool ApplyFeedValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in);
// The needle clearance in mm.
bool ApplyClearanceValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in);
// The engraving method (0 dot, 1 amplitude, 2 combined).
bool ApplyMethodValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in);

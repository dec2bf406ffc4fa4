#pragma once
// The relief's filter: spikes removed and voids filled in the working copy, while the relief's
// own file keeps the raw heights so that the filter can be switched off again.

#include <cstdint>

#include "surface/relief/relief.h"

// Each row's heights replaced by the mean with the row below it, top to bottom, where both
// hold a height; row lastRow keeps its values.
void SmoothRows(TRelief& rel, int32_t lastRow);
// The whole filter over the relief's working copy, with the status bar's messages and the log's
// line.
void FinalInterpolation_Laser(TRelief& rel);

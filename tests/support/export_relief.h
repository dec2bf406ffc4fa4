#pragma once
// A relief opened from a test's own heights and mask, as the working copy of its own file.

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_home.h"
#include "surface/relief/relief.h"

// heights[r x columns + c]; mask[r x columns + c] (grid rows, not the file's order), empty for
// none. The relief is opened in place of any open one and its statistics counted.
bool OpenExportRelief(TRelief& relief, const TTempHome& home, int32_t columns, int32_t rows,
                      const std::vector<int16_t>& heights, const std::vector<uint8_t>& mask);

#pragma once
// Where the surface scanner measures, seen from the tool: its offset along X and Y for the
// work mode and the head in use.

#include <cstdint>

struct TScanOffset {
  int32_t XMkm = 0, YMkm = 0;
  int32_t XSteps = 0, YSteps = 0;  // in motor steps, on the tool's step grid
};

// Milling: the level sensor's offset; impact engraving: none; laser engraving: the laser
// distance sensor's with the laser level control, else that of the laser type's scanner.
TScanOffset GetScanOffset();

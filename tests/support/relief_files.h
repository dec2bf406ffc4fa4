#pragma once
// Relief files (.kws) made by the tests: a sound header for a grid, its bytes with the heights and
// mask, and a small dome with a masked corner and three voids.

#include <cstdint>
#include <string>
#include <vector>

#include "surface/relief/relief_header.h"

// A header the relief accepts as it stands: steps of 0.2 and 6.4 mm, motor steps of 400, the
// feeds of the default options.
TReliefHeader SoundReliefHeader(int32_t columns, int32_t rows);

// The file's bytes: the header, heights[r x columns + c] and mask[(rows - 1 - r) x stride + c]
// (zeros when a vector is empty).
std::vector<uint8_t> ReliefFileBytes(const TReliefHeader& h, const std::vector<int16_t>& heights,
                                     const std::vector<uint8_t>& mask);

// A dome of columns x rows: heights from -(1 + rise) at the rim up to -1 at the centre, the top left
// corner's 3 x 3 cells masked, voids at (1, rows - 2), (columns / 2, rows / 2) and
// (columns - 2, 1).
struct TReliefDome {
  int32_t Columns = 0, Rows = 0;
  std::vector<int16_t> Heights;
  std::vector<uint8_t> Mask;
};
TReliefDome MakeReliefDome(int32_t columns, int32_t rows, int32_t rise);
// Writes the dome as a relief file; false when it cannot be written.
bool WriteReliefDome(const std::string& path, const TReliefDome& dome);

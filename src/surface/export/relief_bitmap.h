#pragma once
// A relief as an 8-bit grey bitmap of its grid: one pixel a cell, rows bottom-up, voids and
// cells outside the relief black, heights from 1 (lowest) to 255 (highest).

#include <cstdint>
#include <string>

class TRelief;

// round((v - lowest) x 255 / (highest - lowest)) held to 1..255; v, lowest and highest are
// -abs(height) values with highest above lowest.
uint8_t HeightToGrey(int32_t v, int32_t lowest, int32_t highest);

// Writes the bitmap (resolution from pixelSizeMm) under a temporary name and renames it over
// the path when complete. With detailBlack a cell whose mask byte is exactly the detail bit is
// black too. 0 when the relief has no height range (after its statistics are counted again) or
// the file cannot be written; the path is then left as it was.
int WriteReliefBitmap(TRelief& relief, const std::string& path, bool detailBlack,
                      double pixelSizeMm);

#pragma once
// The grain sample of the screen view settings: an empty 88 x 64 canvas through the stone
// simulation of a material without the combined method, brightened so that the grain shows.

#include <cstdint>
#include <vector>

constexpr int STONE_SAMPLE_WIDTH = 88;
constexpr int STONE_SAMPLE_HEIGHT = 64;

// The sample's pixels, rows of STONE_SAMPLE_WIDTH bytes in stored order (row 0 at the
// bottom), for the grain strength (a strength outside 0..6 shows that of 1), the material's
// grey limit and its interlaced lines. Every nonzero pixel is multiplied by 200 / the grain
// width, at most 5, rounded and clipped to 255.
std::vector<uint8_t> MakeStoneSample(int quality, int levelMax, bool interlaced);

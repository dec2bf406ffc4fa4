#pragma once
// Four-connected scan-line flood fill over an 8-bit map.

#include <atomic>
#include <cstdint>

// Tests of FloodFillRegion's test word against its low byte v.
enum : uint32_t {
  FILL_ABOVE = 0x80000000u,  // the pixel passes when it is above v
  FILL_BELOW = 0x40000000u   // else, below v; without either flag, equal to v
};

// Inclusive bounds.
struct TFillRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Fills the region of passing pixels reached from the seed with newValue, counting the filled
// pixels and bounding them in rect, which also takes in the row above and below each filled
// run. A seed pixel that fails the test still lets the run to its left fill. Rows hold width
// bytes each. Nothing happens when the abort flag is already set; it is polled between runs.
// Refused (false, nothing filled) when newValue itself passes the test, which would never
// end, and for a seed outside the map. Also false when the abort flag ended the fill.
bool FloodFillRegion(int x, int y, int64_t& count, uint32_t test, uint8_t newValue, TFillRect& rect,
                     const std::atomic<bool>* abort, uint8_t* pixels, int width, int height);

#pragma once
// Brightening of a dark 8-bit picture so that its largest value comes near 200.

#include <cstdint>

// Multiplies every nonzero pixel by min(200 / maximum, 5) (a maximum below 1 counts as 1),
// rounded half away from zero and clipped to 255; zero pixels stay 0. Rows of width pixels
// are stored padded to a multiple of 4 bytes; the padding is not touched.
void StretchContrast(uint8_t* pixels, int width, int height, int maximum);

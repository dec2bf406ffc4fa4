#pragma once
// The raster trace of a size x size halftone of the photo-like test picture, laid out in the
// trace set's raster list the way the builder lays it out: each row's dark runs, joined over
// short gaps, become line frames, in cells of 100 rows with a move between cells.

#include <cstdint>

constexpr int kCellRows = 100;

// The halftone's dot at a pixel of the photo's value v (ordered 4 x 4 dither).
bool IsHalftoneDot(uint8_t v, int x, int y);
// Fills the list and marks the trace ready; the frame count, and the first frame of the middle
// cell in midFrame.
int BuildRasterTraceFrames(int size, int& midFrame);

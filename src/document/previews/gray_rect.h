#pragma once
// Placing one 8-bit grey picture into another: scaled into a rectangle, and merged cell by
// cell. Rows of every buffer are padded to a multiple of 4 bytes.

#include <cstdint>

// Scales the source (sw x sh) to tw x th and places it at (col, row) of the target buffer
// (bw x bh), clipped to the buffer. Row i samples the source at (i + 0.5) x sh / th and column
// j at (j + 0.5) x sw / tw, both limited to the last row and column; unless nearest, each
// sample is interpolated between neighbouring rows and then columns. With keepLarger a target
// cell is only ever raised.
void ScaleGrayRect(const uint8_t* src, int sw, int sh, int tw, int th, uint8_t* target, int bw,
                   int bh, int col, int row, bool nearest, bool keepLarger);

// Combines the rectangle w x h at (x, y) of the source, laid out like the target (tw x th),
// clipped to the buffer, into the same rectangle of the target. Without overlap a cell keeps
// the larger value. With overlap an empty cell takes the source value (255 becoming 254
// unless exact) and a set cell meeting a nonzero source cell becomes 255.
void MergeGrayRect(bool exact, bool overlap, const uint8_t* src, uint8_t* target, int w, int h,
                   int x, int y, int tw, int th);

// Bytes in a row of w pixels: w rounded up to a multiple of 4.
inline int GrayStride(int w) { return (w + 3) & ~3; }

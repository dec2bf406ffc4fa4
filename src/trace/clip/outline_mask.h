#pragma once
// A 1-bit picture of a closed polygon, filled by the even-odd rule with our own scanline filler,
// so that the answer at every pixel is the same on every platform: a pixel is set when its
// centre lies inside the polygon.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

class TOutlineMask {
 public:
  // A mask of width x height pixels, every one clear; sizes below 1 give an empty mask.
  void Reset(int32_t width, int32_t height);
  // Sets the pixels inside the polygon (pixel units, pixel (0, 0) covering [0, 1) x [0, 1));
  // the polygon closes from its last point to its first.
  void Fill(const std::vector<TPointF>& polygon, double scale);
  // Set pixel; false outside the mask.
  bool At(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
    return (Bits[static_cast<size_t>(y) * WordsPerRow + static_cast<size_t>(x >> 6)] >>
            (x & 63)) & 1u;
  }
  int32_t Width = 0, Height = 0;

 private:
  void SetRun(int32_t y, int64_t from, int64_t to);
  size_t WordsPerRow = 0;
  std::vector<uint64_t> Bits;
};

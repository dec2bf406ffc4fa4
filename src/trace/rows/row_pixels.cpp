#include "trace/rows/row_pixels.h"

#include <algorithm>
#include <cstring>

#include "raster/pictures/img_buf.h"

void ReadRowPixels(const TImgBuf& picture, int32_t x, int32_t count, int32_t row, uint8_t* out) {
  if (count <= 0) return;
  if (!picture.Pixels || picture.Width <= 0 || picture.Height <= 0) {
    std::memset(out, 0, static_cast<size_t>(count));
    return;
  }
  // Stored rows run from the bottom.
  const int32_t stored = picture.Height - 1 - std::clamp(row, 0, picture.Height - 1);
  const size_t base = static_cast<size_t>(stored) * static_cast<size_t>(picture.Stride);
  for (int32_t k = 0; k < count; ++k) {
    const int64_t column = std::clamp<int64_t>(int64_t{x} + k, 0, picture.Width - 1);
    out[k] = picture.GetPixel(base + static_cast<size_t>(column));
  }
}

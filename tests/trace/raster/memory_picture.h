#pragma once
// 8-bit pictures in plain memory for the trace builder's tests, given row by row from the
// top; the buffer stores them bottom row first, as a picture file does.

#include <cstdint>
#include <vector>

#include "raster/pictures/img_buf.h"

using TPictureRows = std::vector<std::vector<uint8_t>>;

// Lays the rows out in bytes that the caller keeps alive while the buffer shows them.
inline void SetMemoryPicture(TImgBuf& buf, std::vector<uint8_t>& bytes, const TPictureRows& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height ? static_cast<int>(rows[0].size()) : 0;
  const int stride = (width + 3) / 4 * 4;
  bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bytes[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride) +
            static_cast<size_t>(x)] = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
  buf.Pixels = bytes.data();
  buf.Width = width;
  buf.Height = height;
  buf.Stride = stride;
}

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
  const int32_t top = std::clamp(row, 0, picture.Height - 1);
  // The part inside the picture is read as a run, with the offset code and the mask applied
  // as a row at a time (CopyRow only reads the picture when it copies out of it).
  const int64_t end = int64_t{x} + count;
  const int64_t in0 = std::clamp<int64_t>(x, 0, picture.Width);
  const int64_t in1 = std::clamp<int64_t>(end, 0, picture.Width);
  if (in1 > in0) {
    const_cast<TImgBuf&>(picture).CopyRow(top, out + (in0 - x), false, false,
                                          static_cast<int>(in0), static_cast<int>(in1));
  }
  // Columns outside the picture read its border: left of it the first pixel of the row, right
  // of it the last. Only they are written; the run inside is whole already.
  const int64_t leftN = std::clamp<int64_t>(-int64_t{x}, 0, count);
  const int64_t rightAt = std::clamp<int64_t>(int64_t{picture.Width} - x, 0, count);
  if (leftN == 0 && rightAt == count) return;
  const size_t base =
      static_cast<size_t>(picture.Height - 1 - top) * static_cast<size_t>(picture.Stride);
  std::memset(out, picture.GetPixel(base), static_cast<size_t>(leftN));
  std::memset(out + rightAt, picture.GetPixel(base + static_cast<size_t>(picture.Width - 1)),
              static_cast<size_t>(count - rightAt));
}

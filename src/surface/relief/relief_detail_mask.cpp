/*
 * Rewrites the detail bit of every cell from a picture, directly in the mapped mask, and refuses a
 * mismatched picture before the first write.
 */
#include "surface/relief/relief_detail_mask.h"

#include <cstring>

#include "raster/pictures/img_buf.h"
#include "surface/relief/relief.h"

namespace {

// A picture file may store its rows from the top (a negative height in its info header).
bool IsStoredTopDown(const TImgBuf& picture) {
  if (!picture.InfoHeader) return false;
  int32_t height = 0;
  std::memcpy(&height, picture.InfoHeader + 8, sizeof height);
  return height < 0;
}

}  // namespace

bool ApplyDetailMaskPicture(TRelief& r, const TImgBuf& picture) {
  if (!r.IsOpen() || !picture.Pixels || picture.Width != r.Columns || picture.Height != r.Rows)
    return false;
  const bool topDown = IsStoredTopDown(picture);
  int32_t marked = 0;
  for (int32_t row = 0; row < r.Rows; ++row) {
    uint8_t* m = r.MaskRow(row);
    // With 100 rows stored from the bottom, grid row 0 reads picture row 99.
    const uint8_t* p = picture.Row(topDown ? row : r.Rows - 1 - row);
    for (int32_t x = 0; x < r.Columns; ++x) {
      m[x] = static_cast<uint8_t>(m[x] & ~RM_DETAIL);
      // The bit is already cleared here, so an outside cell ends without it and is not counted.
      if ((m[x] & RM_OUTSIDE) || p[x] != 0) continue;
      m[x] |= RM_DETAIL;
      ++marked;
    }
  }
  r.NDetail = marked;
  return true;
}

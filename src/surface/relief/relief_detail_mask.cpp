#include "surface/relief/relief_detail_mask.h"

#include "raster/pictures/img_buf.h"
#include "surface/relief/relief.h"

bool ApplyDetailMaskPicture(TRelief& r, const TImgBuf& picture) {
  if (!r.IsOpen() || !picture.Pixels || picture.Width != r.Columns || picture.Height != r.Rows)
    return false;
  int32_t marked = 0;
  for (int32_t stored = 0; stored < r.Rows; ++stored) {
    uint8_t* m = r.Mask + int64_t{stored} * r.Stride;
    const uint8_t* p = picture.Row(stored);
    for (int32_t x = 0; x < r.Columns; ++x) {
      m[x] = static_cast<uint8_t>(m[x] & ~RM_DETAIL);
      if ((m[x] & RM_OUTSIDE) || p[x] != 0) continue;
      m[x] |= RM_DETAIL;
      ++marked;
    }
  }
  r.NDetail = marked;
  return true;
}

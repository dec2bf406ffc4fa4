/*
 * Rectangle arithmetic shared by the clipboard commands. Right and bottom are exclusive edges, so
 * a rectangle's size is their plain difference. ClipRectToPicture orders the corners itself before
 * it limits them.
 */
#include "document/clipboard/clip_rects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/math/rounding.h"
#include "document/layers/layer.h"
#include "raster/pictures/img_buf.h"

void NormalizeClipRect(TRect& r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

bool ClipRectToPicture(TRect& r, const TImgBuf& picture) {
  NormalizeClipRect(r);
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, picture.Width);
  r.bottom = std::min(r.bottom, picture.Height);
  return r.right > r.left && r.bottom > r.top;
}

TRect SelToLayerPixels(const TRect& r, const TLayer& l) {
  const int64_t step = std::max<int32_t>(l.Material.CpStep, 1);
  // With X 100 and step 160, edges 250 and 430 become pixels 0 and 3: every pixel the selection
  // touches is taken.
  return TRect{static_cast<int32_t>(FloorDiv(static_cast<int64_t>(r.left) - l.X, step)),
               static_cast<int32_t>(FloorDiv(static_cast<int64_t>(r.top) - l.Y, step)),
               static_cast<int32_t>(CeilDiv(static_cast<int64_t>(r.right) - l.X, step)),
               static_cast<int32_t>(CeilDiv(static_cast<int64_t>(r.bottom) - l.Y, step))};
}

bool IsClipRectTooSmall(const TRect& r, int32_t step) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return true;
  // Step 320 gives 50 pixels per millimetre; without a positive step a single pixel is enough.
  const long mm = step > 0 ? std::lround(16000.0 / step) : 1;
  return w < mm || h < mm;
}

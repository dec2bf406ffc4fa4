/*
 * Checks the layer and the new size, scales the work region to that size, and lets
 * EditLayerPicture write and commit the result. The writer is a lambda holding the new size, so
 * picture and mask are resampled to the same dimensions.
 */
#include "document/edits/layer_resample.h"

#include <optional>
#include <string>

#include "document/edits/layer_edit_steps.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/transforms/picture_writers.h"

namespace {

// The work region over the picture, in the new picture's pixels; none when it lies elsewhere.
std::optional<TRect> ResampledRegion(const TLayer& l, int w, int h) {
  const std::optional<TLayerRegion> region = GetLayerRegion(l);
  if (!region || region->WorkUnits || l.Img.Width <= 0 || l.Img.Height <= 0) return std::nullopt;
  const auto scale = [](int32_t v, int to, int from) {
    // Multiplied before dividing to keep the fraction: edge 150 in a picture 300 wide moves to 150
    // * 600 / 300 = 300 when the width becomes 600.
    return static_cast<int32_t>(int64_t{v} * to / from);
  };
  const TRect& r = region->Rect;
  return TRect{scale(r.left, w, l.Img.Width), scale(r.top, h, l.Img.Height),
               scale(r.right, w, l.Img.Width), scale(r.bottom, h, l.Img.Height)};
}

}  // namespace

int ResampleLayer(int newWidth, int newHeight, int slot, bool* cancel) {
  if (cancel) *cancel = false;
  TLayer* l = GetRasterLyr(slot);
  if (!l || l->IsRepeat() || !l->Img.IsMapped()) return 0;
  if (newWidth < 1 || newHeight < 1 || newWidth > BMP_MAX_SIDE || newHeight > BMP_MAX_SIDE)
    return 0;
  if (newWidth == l->Img.Width && newHeight == l->Img.Height) return 1;
  // Worked out before the edit, while the layer still has the old size that the scaling divides
  // by.
  const std::optional<TRect> area = ResampledRegion(*l, newWidth, newHeight);
  const auto write = [newWidth, newHeight](const std::string& path, const TImgBuf& src, bool* c) {
    return WriteResampledFile(path, src, newWidth, newHeight, c);
  };
  return EditLayerPicture(*l, write, cancel, area ? &*area : nullptr) ? 1 : 0;
}

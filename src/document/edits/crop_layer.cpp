/*
 * Cuts the layer's files through EditLayerPicture and shifts the layer only afterwards, so a
 * refused or cancelled cut returns before the position is touched.
 */
#include "document/edits/crop_layer.h"

#include <cstdint>
#include <string>

#include "common/math/rounding.h"
#include "document/edits/layer_edit_steps.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer.h"
#include "raster/transforms/picture_writers.h"

namespace {

constexpr int CROP_WRITTEN = 1;

}  // namespace

int CropLayerToRect(TLayer& layer, const TRect& rect, bool* cancel) {
  if (rect == TRect{0, 0, layer.Img.Width, layer.Img.Height}) return 1;
  const auto cut = [&rect](const std::string& path, const TImgBuf& source, bool* c) {
    return CropImageToFile(rect, source, path, false, c) == CROP_WRITTEN;
  };
  if (!EditLayerPicture(layer, cut, cancel, nullptr)) return 0;
  // With a pitch of 800 and 10 pixels cut off the left, X grows by 8000. The sum is formed in 64
  // bits and clamped, so it cannot wrap.
  const int64_t pitch = GetLyrPixelPitch(layer);
  layer.X = ClampToInt(layer.X + pitch * rect.left);
  layer.Y = ClampToInt(layer.Y + pitch * rect.top);
  return 1;
}

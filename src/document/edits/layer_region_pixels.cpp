/*
 * Turns the work region into a rectangle of a layer's picture pixels. A region over the layout is
 * shifted by the layer's place and divided by the pixel pitch, while one over the picture is used
 * directly. Both are then clipped to the picture, and an empty rectangle stands for no usable
 * region.
 */
#include "document/edits/layer_region_pixels.h"

#include <algorithm>

#include "common/math/rounding.h"
#include "document/edits/layer_edit_steps.h"
#include "document/layers/layer.h"
#include "raster/material/comb_layer.h"

namespace {

int32_t ClampRegionEdge(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int64_t GetLyrPixelPitch(const TLayer& layer) {
  // A negative step counts as 0, which callers take as no pitch and so never divide by it.
  return std::max<int64_t>(layer.Material.CpStep, 0) * UsesCombLayer(layer.Material);
}

TRect WorkRegionToLyrPixels(const TRect& region, const TLayer& layer) {
  const int64_t pitch = GetLyrPixelPitch(layer);
  if (pitch <= 0) return {};
  const int64_t left = std::min(region.left, region.right) - int64_t{layer.X};
  const int64_t top = std::min(region.top, region.bottom) - int64_t{layer.Y};
  const int64_t right = std::max(region.left, region.right) - int64_t{layer.X};
  const int64_t bottom = std::max(region.top, region.bottom) - int64_t{layer.Y};
  // Rounded outwards: with pitch 100 and the layer at 1000, a region from 1050 to 1210 gives 50
  // and 210, hence edges 0 and 3, covering pixels 0 to 2.
  return TRect{ClampRegionEdge(FloorDiv(left, pitch)), ClampRegionEdge(FloorDiv(top, pitch)),
               ClampRegionEdge(CeilDiv(right, pitch)), ClampRegionEdge(CeilDiv(bottom, pitch))};
}

TRect GetLyrWorkRegionRect(const TLayer& layer) {
  const int32_t w = layer.Img.Width, h = layer.Img.Height;
  if (!layer.Img.IsMapped() || w <= 0 || h <= 0) return {};
  const std::optional<TLayerRegion> region = GetLayerRegion(layer);
  if (!region) return {};
  TRect r = region->WorkUnits ? WorkRegionToLyrPixels(region->Rect, layer) : region->Rect;
  r = TRect{std::clamp(r.left, 0, w), std::clamp(r.top, 0, h), std::clamp(r.right, 0, w),
            std::clamp(r.bottom, 0, h)};
  // Clamping collapses a region beside the picture to zero width or height, which is caught here.
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return r;
}

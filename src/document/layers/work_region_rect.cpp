/*
 * Turns the main frame's selection rectangle into picture pixels of one layer.
 * GetLyrWorkRegionRect first looks at who owns the rectangle: one on the workpiece goes through
 * WorkRegionToLyrPixels, which divides by the pitch, and one already in the base layer's pixels is
 * used directly. Only then is it clipped to the picture.
 */
#include "document/layers/work_region_rect.h"

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/math/rounding.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"

namespace {

// Edges are worked out in 64 bits because subtracting the layer's place can leave the 32-bit
// range; the result saturates instead of wrapping round.
int32_t ClampRegionEdge(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

TRect Normalized(const TRect& r) {
  return TRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

}  // namespace

TRect GetWorkRegion() { return gMainFrame ? Normalized(gMainFrame->GetSelectionRect()) : TRect{}; }

int64_t GetLyrPixelPitch(const TLayer& layer) {
  // A negative step counts as 0, which callers must treat as no pitch before dividing.
  return std::max<int64_t>(layer.Material.CpStep, 0) * UsesCombLayer(layer.Material);
}

TRect WorkRegionToLyrPixels(const TRect& region, const TLayer& layer) {
  const int64_t pitch = GetLyrPixelPitch(layer);
  if (pitch <= 0) return {};
  const TRect r = Normalized(region);
  // Left and top round down, right and bottom up. With pitch 4800 and the layer at 5000, edges
  // 10000 and 20000 give 5000/4800 -> 1 and 15000/4800 -> 4, so pixels 1 to 3 are covered.
  return TRect{ClampRegionEdge(FloorDiv(int64_t{r.left} - layer.X, pitch)),
               ClampRegionEdge(FloorDiv(int64_t{r.top} - layer.Y, pitch)),
               ClampRegionEdge(CeilDiv(int64_t{r.right} - layer.X, pitch)),
               ClampRegionEdge(CeilDiv(int64_t{r.bottom} - layer.Y, pitch))};
}

TRect GetLyrWorkRegionRect(const TLayer& layer) {
  const int32_t w = layer.Img.Width, h = layer.Img.Height;
  if (!gMainFrame || !layer.Img.IsMapped() || w <= 0 || h <= 0) return {};
  const int owner = gMainFrame->GetSelectionLayer();
  TRect r;
  if (owner == WORK_REGION_ON_WORKPIECE)
    r = WorkRegionToLyrPixels(GetWorkRegion(), layer);
  else if (owner == GetBaseLyr(layer.Slot))
    r = GetWorkRegion();
  else
    return {};
  // The size check above keeps these clamp ranges valid. A region wholly beside the picture
  // collapses onto one edge and is caught as empty below.
  r = TRect{std::clamp(r.left, 0, w), std::clamp(r.top, 0, h), std::clamp(r.right, 0, w),
            std::clamp(r.bottom, 0, h)};
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return r;
}

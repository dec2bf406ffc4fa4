/*
 * Works out which pixels of a layer's working picture the trace covers. The selection is first
 * brought into picture pixels, by conversion from workpiece units or as it stands, then clipped to
 * the picture and last scaled to the working picture. Clipping must precede scaling because Img
 * gives its size in unscaled pixels. An empty result is a valid answer, which StartBuild turns
 * into TRC_EMPTY_RECT.
 */
#include "trace/thread/trace_work_rect.h"

#include <algorithm>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/math/rounding.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"

namespace {

// Saturates at the 32-bit limits, where a plain cast could turn a far edge into one of the
// opposite sign.
int32_t ClampI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

TRect ConvertSelRect(const TRect& sel, const TLayer& layer, bool removePosition) {
  // One picture pixel covers the material's step, times the combined multiplier where the
  // picture is shown enlarged. A pixel the rectangle touches belongs to it.
  const int64_t pitch = static_cast<int64_t>(layer.Material.CpStep) * UsesCombLayer(layer.Material);
  if (pitch <= 0) return {};
  const int64_t ox = removePosition ? layer.X : 0;
  const int64_t oy = removePosition ? layer.Y : 0;
  // The edges are ordered and shifted in 64 bits, so taking off a large position cannot overflow.
  const int64_t x0 = std::min<int64_t>(sel.left, sel.right) - ox;
  const int64_t x1 = std::max<int64_t>(sel.left, sel.right) - ox;
  const int64_t y0 = std::min<int64_t>(sel.top, sel.bottom) - oy;
  const int64_t y1 = std::max<int64_t>(sel.top, sel.bottom) - oy;
  // Rounding goes outwards: with a pitch of 100, edges at 250 and 410 become 2 and 5, which covers
  // pixels 2, 3 and 4 with the right edge exclusive.
  return TRect{ClampI32(FloorDiv(x0, pitch)), ClampI32(FloorDiv(y0, pitch)),
               ClampI32(CeilDiv(x1, pitch)), ClampI32(CeilDiv(y1, pitch))};
}

TRect GetLayerSelRectChecked(const TLayer& layer, int flags) {
  const int32_t w = layer.Img.Width, h = layer.Img.Height;
  if (!layer.Img.IsMapped() || w <= 0 || h <= 0) return {};
  const TRect whole{0, 0, w, h};
  if ((flags & SELRECT_WHOLE_PICTURE) || !gMainFrame) return whole;
  const TRect sel = gMainFrame->GetSelectionRect();
  // A selection without width or height counts as no selection, not as an empty one.
  if (sel.left == sel.right || sel.top == sel.bottom) return whole;
  TRect r;
  const int selLayer = gMainFrame->GetSelectionLayer();
  if (selLayer == WRGN_USER_RECT) {
    r = ConvertSelRect(sel, layer, (flags & SELRECT_NO_POSITION) != 0);
  } else if (selLayer == GetBaseLyr(layer.Slot)) {
    // Already in the picture's pixels, rows from the top.
    r = TRect{std::min(sel.left, sel.right), std::min(sel.top, sel.bottom),
              std::max(sel.left, sel.right), std::max(sel.top, sel.bottom)};
  } else {
    // A selection drawn on another layer's picture says nothing about this one.
    return (flags & SELRECT_ANY_LAYER) ? whole : TRect{};
  }
  // A region wholly outside collapses here: in a picture 100 wide, edges 120 and 130 both become
  // 100, and the test below returns an empty rectangle.
  r = TRect{std::clamp(r.left, 0, w), std::clamp(r.top, 0, h), std::clamp(r.right, 0, w),
            std::clamp(r.bottom, 0, h)};
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return r;
}

TRect ScaleRectByCell(const TRect& rect, bool multiply, const TMaterial& material) {
  const int m = UsesCombLayer(material);
  if (m <= 1) return rect;
  // With a multiplier of 3, edges 2 and 5 become 6 and 15. Dividing restores them exactly, but
  // edges that are not multiples are cut towards zero.
  if (multiply) return {rect.left * m, rect.top * m, rect.right * m, rect.bottom * m};
  return {rect.left / m, rect.top / m, rect.right / m, rect.bottom / m};
}

TRect GetTraceWorkRect(const TLayer& layer, int flags) {
  return ScaleRectByCell(GetLayerSelRectChecked(layer, flags), true, layer.Material);
}

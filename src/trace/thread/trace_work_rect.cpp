#include "trace/thread/trace_work_rect.h"

#include <algorithm>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "document/layers/layer.h"
#include "raster/material/comb_layer.h"

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int32_t Clamp(int64_t v, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, hi)); }

}  // namespace

TRect GetLayerSelRectChecked(const TLayer& layer, int flags) {
  const int32_t w = layer.Img.Width, h = layer.Img.Height;
  if (!layer.Img.IsMapped() || w <= 0 || h <= 0) return {};
  const TRect whole{0, 0, w, h};
  if ((flags & SELRECT_WHOLE_PICTURE) || !gMainFrame) return whole;
  const TRect sel = gMainFrame->GetSelectionRect();
  if (sel.left == sel.right || sel.top == sel.bottom) return whole;
  // The region is kept in 1/16000 mm on the workpiece; one picture pixel covers the material's
  // step, times the combined multiplier where the picture is shown enlarged. A pixel the
  // region touches belongs to it.
  const int64_t pitch = static_cast<int64_t>(layer.Material.CpStep) * UsesCombLayer(layer.Material);
  if (pitch <= 0) return {};
  const int64_t ox = (flags & SELRECT_NO_POSITION) ? layer.X : 0;
  const int64_t oy = (flags & SELRECT_NO_POSITION) ? layer.Y : 0;
  const int64_t x0 = std::min<int64_t>(sel.left, sel.right) - ox;
  const int64_t x1 = std::max<int64_t>(sel.left, sel.right) - ox;
  const int64_t y0 = std::min<int64_t>(sel.top, sel.bottom) - oy;
  const int64_t y1 = std::max<int64_t>(sel.top, sel.bottom) - oy;
  const TRect r{Clamp(FloorDiv(x0, pitch), w), Clamp(FloorDiv(y0, pitch), h),
                Clamp(CeilDiv(x1, pitch), w), Clamp(CeilDiv(y1, pitch), h)};
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return r;
}

TRect ScaleRectByCell(const TRect& rect, bool multiply, const TMaterial& material) {
  const int m = UsesCombLayer(material);
  if (m <= 1) return rect;
  if (multiply) return {rect.left * m, rect.top * m, rect.right * m, rect.bottom * m};
  return {rect.left / m, rect.top / m, rect.right / m, rect.bottom / m};
}

TRect GetTraceWorkRect(const TLayer& layer, int flags) {
  return ScaleRectByCell(GetLayerSelRectChecked(layer, flags), true, layer.Material);
}

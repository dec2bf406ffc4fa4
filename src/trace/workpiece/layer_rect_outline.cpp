/*
 * Derives a closed rectangle from the layer's size, converting fine units to whole micrometres and
 * adding the safety margins outside laser engraving.
 */
#include "trace/workpiece/layer_rect_outline.h"

#include <cstdint>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/image_frame.h"

namespace {

// Fine units (1/16000 mm) per micrometre.
constexpr int32_t kRectFinePerMkm = 16;

}  // namespace

// Tests the size after the truncating division, so a side of 15 fine units counts as none and the
// outline can't collapse to a line.
bool HasLayerRect(const TLayer& layer) {
  int32_t w = 0, h = 0;
  GetLyrSize(layer, w, h);
  return w / kRectFinePerMkm > 0 && h / kRectFinePerMkm > 0;
}

std::vector<Txy> BuildLayerRectOutline(const TLayer& layer) {
  if (!HasLayerRect(layer)) return {};
  int32_t w = 0, h = 0;
  GetLyrSize(layer, w, h);
  int32_t left = 0, top = 0, right = w / kRectFinePerMkm, bottom = h / kRectFinePerMkm;
  // Left and top go negative, as the origin stays at the layer's corner: a margin of 48000 moves
  // the edge to -3000.
  if (!IsLaserEngrave()) {
    left -= XOptions.StoneSafeLeft / kRectFinePerMkm;
    top -= XOptions.StoneSafeTop / kRectFinePerMkm;
    right += XOptions.StoneSafeRight / kRectFinePerMkm;
    bottom += XOptions.StoneSafeBottom / kRectFinePerMkm;
  }
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

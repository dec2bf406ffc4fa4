/*
 * Converts the scan grid's rectangle from sixteenths of a micrometre, reading the global grid and,
 * for engraving grids, the current layer.
 */
#include "work/prescan/prescan_rect.h"

#include <cstdint>

#include "common/math/rounding.h"
#include "document/layers/layer_table.h"
#include "surface/grid/scan_grid.h"

namespace {

// The current layer's record, null without a layer table.
const TLayer* CurLayerRecord() {
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(gLayers->CurSlot);
}

}  // namespace

TRect GetPrescanRect() {
  const TScanGrid& g = gScanGrid;
  TRect r;
  if (!g.IsOpen()) return r;
  if (!g.IsEngrave) return {g.Rect[0] / 16, g.Rect[1] / 16, g.Rect[2] / 16, g.Rect[3] / 16};
  int32_t dx = 0, dy = 0;
  if (const TLayer* l = CurLayerRecord()) {
    TPointF origin{};
    l->GetVecOrigin(origin);
    dx = RoundToInt(l->X * 0.0625 - origin.x);
    dy = RoundToInt(l->Y * 0.0625 - origin.y);
  }
  const int64_t span = int64_t{g.ny - 1} * g.sg_mkm;
  r.left = g.Rect[0] / 16 - dx;
  r.right = r.left + (g.Rect[2] - g.Rect[0]) / 16;
  // The rows may span more than the rectangle, and the excess goes to the top: with dy 0, a
  // rectangle from 0 to 1000 and a span of 1100, top is -1100 and bottom 0.
  r.top = ClampToInt(dy - int64_t{g.Rect[3] / 16} - (span - (g.Rect[3] - g.Rect[1]) / 16));
  r.bottom = ClampToInt(r.top + span);
  return r;
}

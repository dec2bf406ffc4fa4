/*
 * Tests a layer's rectangle against the open scan grid's, in 1/16000 mm.
 */
#include "surface/build/layer_exceeds_grid.h"

#include <cstdint>

#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "surface/grid/scan_grid.h"

int LayerExceedsScanGrid(const TLayer& layer) {
  const TScanGrid& g = gScanGrid;
  if (!g.IsOpen()) return 0;
  int64_t pitch = 0;
  if (gLayers && gLayers->CurSlot >= 0) {
    const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
    // Without a used raster layer as the current one the pitch stays 0, and the rectangle shrinks
    // to the layer's corner point.
    if ((cur.Flags & (LF_USED | LF_RASTER)) == (LF_USED | LF_RASTER)) pitch = GetLyrPixelPitch(cur);
  }
  const int64_t left = layer.X, top = layer.Y;
  // Done in 64 bits: 200 pixels at a pitch of 800 from X 1000 end at 161000.
  const int64_t right = left + int64_t{layer.Img.Width} * pitch;
  const int64_t bottom = top + int64_t{layer.Img.Height} * pitch;
  return left >= g.Rect[2] || top >= g.Rect[3] || right <= g.Rect[0] || bottom <= g.Rect[1] ? 1
                                                                                            : 0;
}

/*
 * Puts a layer's slot into the display order and marks its use, kind, repeat and laser state,
 * changing the flags only after ListLyr has accepted the position.
 */
#include "document/load/layer_load.h"

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"

bool AddLyrSlot(TLayer& layer, int pos, bool repeat, uint32_t kind) {
  TLayers& t = *gLayers;
  if (pos == -1) pos = t.Count;
  if (!t.ListLyr(pos, layer.Slot)) return false;
  layer.Flags |= LF_USED | (kind & (LF_RASTER | LF_VECTOR));
  layer.Flags = repeat ? layer.Flags | LF_REPEAT : layer.Flags & ~LF_REPEAT;
  layer.Flags = XOptions.IsLaserEngrave ? layer.Flags | LF_LASER : layer.Flags & ~LF_LASER;
  return true;
}

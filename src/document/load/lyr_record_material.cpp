/*
 * Matches a record's material to a layer by engraving mode, then by method, and reads it only when
 * both fit.
 */
#include "document/load/lyr_record_material.h"

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_layer_record.h"

bool ReadLyrRecordMaterial(TLayer& layer, const TLayoutLayer& rec, uint32_t kind) {
  const bool recordLaser = (rec.Flags & LF_LASER) != 0;
  // This comes before the method check, so a record for the other engraving gives true even if its
  // method does not fit.
  if (recordLaser != (XOptions.IsLaserEngrave != 0)) return true;
  // The method is the record's first word.
  const bool vectorMethod = static_cast<int32_t>(GetLe32(rec.Material.data())) == MT_VECTOR;
  if (vectorMethod != ((kind & LF_VECTOR) != 0)) {
    layer.MaterialIndex = -1;
    return false;
  }
  int err = MT_ERR_NONE;
  const bool ok = layer.Material.Read(LayoutMaterialReader(rec), err, gLayers->IsLayout != 0);
  layer.MaterialIndex = -2;
  return ok;
}

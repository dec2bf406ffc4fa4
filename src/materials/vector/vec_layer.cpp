/*
 * Finds the current layer, giving null without a layer table, a used layer or a vector material.
 */
#include "materials/vector/vec_layer.h"

#include "document/layers/layer.h"
#include "document/layers/layer_table.h"

TLayer* VecMaterialLayer() {
  if (!gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() && l.Material.MtMode == MT_VECTOR ? &l : nullptr;
}

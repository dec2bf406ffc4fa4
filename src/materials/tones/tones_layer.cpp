/*
 * Finds the layer the panel works on, copies its material for readers and refreshes the marks
 * after a change.
 */
#include "materials/tones/tones_layer.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"

namespace {

// The Layers panel's bits for its rows and their items.
constexpr uint32_t kTonesLayerRows = 0x300;

}  // namespace

TLayer* TonesLayer() {
  if (!gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed() || l.Material.MtMode == MT_VECTOR) return nullptr;
  return &l;
}

TLayer& TonesBaseLayer(TLayer& layer) {
  // A repeat pass whose base slot is out of range stands for itself.
  if (layer.IsRepeat() && gLayers && layer.BaseSlot >= 0 && layer.BaseSlot < MAX_N_LAYERS)
    return gLayers->GetLyr(layer.BaseSlot);
  return layer;
}

bool CopyTonesMaterial(TMaterial& out) {
  // Taken before the lookup, since TonesLayer already reads the material's method.
  std::lock_guard lock(gWorkThread.WorkLock);
  const TLayer* l = TonesLayer();
  if (!l) return false;
  CopyMaterial(out, l->Material);
  return true;
}

void FollowTonesDiffBits(uint32_t bits) {
  if (!gLayers || gLayers->GetLyr(gLayers->CurSlot).MaterialIndex < 0) return;
  TMaterialTables& t = MaterialTables();
  uint32_t mask = 0;
  t.UpdateMtDiffMask(-1, &mask);
  // Only the bits asked for are replaced: with bits 0x2, an old mask 0x5 and a fresh 0x3 give 0x7.
  t.MtDiffMask = (t.MtDiffMask & ~bits) | (mask & bits);
  RefreshTonesLayerRows();
}

void RefreshTonesLayerRows() { PanelServices().UpdateToolDlgs(PANEL_LAYERS, kTonesLayerRows); }

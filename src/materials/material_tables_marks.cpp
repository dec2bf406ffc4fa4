// The marks of the current layer's edited material: the edited word and the difference bits.

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "raster/material/material_marks.h"

namespace {

// A layout with layers outside milling keeps its edits per layer, in the modified mask.
bool IsLayoutWithLayers() {
  if (!gLayers || !gLayers->IsLayout || gLayers->LayoutPath.empty() || IsMillMode()) return false;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return (l.Flags & LF_PLACEHOLDER) == 0;
}

}  // namespace

// In a layout the argument is not looked at: a call with 0 also sets the layers' bits. Elsewhere
// MtModified takes the value.
void TMaterialTables::SetMtModified(int on) {
  if (IsLayoutWithLayers()) {
    const uint32_t was = gLayers->ModifiedMask;
    gLayers->ModifiedMask |= ALL_LAYERS_MASK;
    // The title is refreshed when the mask gained a bit, not on repeated calls.
    if (gLayers->ModifiedMask != was) DocumentServices().UpdateTitle();
    return;
  }
  bool changed = false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    changed = MtModified != on;
    MtModified = on;
  }
  // The panel is told after the lock is released, and not when the mark already had this value.
  if (changed) PanelServices().UpdateToolDlgs(PANEL_TONES, 1);
}

void TMaterialTables::UpdateMtDiffMask(int slot, uint32_t* out) {
  if (!gLayers) return;
  TLayer& l = gLayers->GetLyr(slot < 0 ? gLayers->CurSlot : slot);
  if (!l.IsUsed()) return;
  // The table is chosen by the layer's own kind, which may differ from the active one.
  const TMaterialSet& s = Set(l.IsVector() ? 1 : 0);
  // The mask stays 0 for a layer whose index names no entry, such as -2.
  uint32_t mask = 0;
  if (l.MaterialIndex >= 0 && l.MaterialIndex < s.Count)
    mask = CalcMtDiffMask(l.Material, l.IsVector(), s.Materials[static_cast<size_t>(l.MaterialIndex)],
                          IsLaserEngrave());
  // With out given, MtDiffMask keeps its value. For an unused layer the method has returned
  // earlier and written neither.
  if (out)
    *out = mask;
  else
    MtDiffMask = mask;
}

void TMaterialTables::RevertLayerMaterial(bool refresh) {
  if (!gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  const TMaterialSet& s = Set(l.IsVector() ? 1 : 0);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // A layer without a valid entry gets the first one, which exists because Set has filled an
    // empty table.
    if (l.MaterialIndex < 0 || l.MaterialIndex >= s.Count) l.MaterialIndex = 0;
    MoveMaterial(l.Material, s.Materials[static_cast<size_t>(l.MaterialIndex)]);
  }
  // Layer and entry are equal again, so both marks are cleared, after the block because
  // SetMtModified locks.
  SetMtModified(0);
  MtDiffMask = 0;
  if (!refresh) return;
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}

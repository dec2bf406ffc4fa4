/*
 * Moves materials between the two tables and the layers. SelectMaterial copies an entry into the
 * current layer, StoreToEntry copies the layer's material back, and both set the layer's index and
 * the table's CurIndex in the same locked block. Saving, storing by name and deleting are built on
 * these two or on the set's own find, append and remove. Code that needs an entry goes through
 * Set, which fills an empty table; code that must see an empty table as empty uses Sets directly.
 */
#include "materials/material_tables.h"

#include <cstdio>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_change.h"
#include "materials/material_name_flow.h"
#include "raster/material/material_step.h"

namespace {

constexpr uint32_t LAYERS_PANEL_ROWS = 0x300;

TLayer* CurrentLayerOrNone() { return gLayers ? &gLayers->GetLyr(gLayers->CurSlot) : nullptr; }

// Without a layer the panel is chosen as for a raster layer.
void RefreshMaterialsPanel(uint32_t bits) {
  const TLayer* l = CurrentLayerOrNone();
  PanelServices().UpdateToolDlgs(MaterialsPanelFor(l && l->IsVector()), bits);
}

}  // namespace

TMaterialTables& MaterialTables() {
  static TMaterialTables tables;
  return tables;
}

// A number other than 1 that is not negative falls to table 0, so 2 gives the raster table and the
// array index stays within 0..1.
TMaterialSet& TMaterialTables::Set(int n) {
  const int t = n < 0 ? Active : (n == 1 ? 1 : 0);
  TMaterialSet& s = Sets[static_cast<size_t>(t)];
  if (s.Count == 0) s.ResetToDefault(t == 1, XOptions);
  return s;
}

// The pointer in the view leads into the table itself, so use the view at once and do not keep it
// across an append, a removal or a reset.
TMaterialSetView TMaterialTables::GetMaterialSet(int set) {
  const TMaterialSet& s = Set(set);
  return {s.Materials.data(), s.Count, s.CurIndex};
}

// A null layer stands for the current one. With no layer, or an unused one, the active table stays
// as it was.
bool TMaterialTables::SelectMaterialSet(const TLayer* layer) {
  if (!layer) layer = CurrentLayerOrNone();
  if (!layer || !layer->IsUsed()) return false;
  Active = layer->IsVector() ? 1 : 0;
  return true;
}

// Callers that have changed the table under an unchanged index must pass force, because the early
// return compares index numbers and not contents.
bool TMaterialTables::SelectMaterial(int index, bool force, bool refresh) {
  TMaterialSet& s = Set(-1);
  TLayer* l = CurrentLayerOrNone();
  if (!l || index < 0 || index >= s.Count) return false;
  if (!force && index == l->MaterialIndex) return false;
  bool changed = false;
  {
    // The step fix and the speed clamp stay in the same locked block as the copy, so the work
    // thread cannot pick up the entry's values before they are adjusted.
    std::lock_guard lock(gWorkThread.WorkLock);
    MoveMaterial(l->Material, s.Materials[static_cast<size_t>(index)]);
    l->MaterialIndex = index;
    s.CurIndex = index;
    changed = FixMaterialStep(l->Material, GetYStepUnit(), XOptions);
    // ClampSpeed stands left of the "or" so that it runs even when the step was already changed;
    // the other way round it would be skipped.
    changed = l->Material.ClampSpeed(XOptions) || changed;
  }
  // Called after the block ends, because SetMtModified takes the work lock itself. The mark is set
  // when the adjustments made the layer's copy differ from the entry.
  SetMtModified(changed ? 1 : 0);
  if (refresh) RefreshMaterialsPanel(PANEL_ALL);
  return true;
}

void TMaterialTables::StoreToEntry(int index, bool clearModified) {
  TMaterialSet& s = Set(-1);
  TLayer* l = CurrentLayerOrNone();
  if (!l || index < 0 || index >= s.Count) return;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    MoveMaterial(s.Materials[static_cast<size_t>(index)], l->Material);
    l->MaterialIndex = index;
    s.CurIndex = index;
  }
  if (clearModified) SetMtModified(0);
  // Layer and entry now hold the same values, so no difference bits remain even if the edited mark
  // was kept.
  MtDiffMask = 0;
  RefreshMaterialsPanel(PANEL_ALL);
  PanelServices().UpdateToolDlgs(PANEL_LAYERS, LAYERS_PANEL_ROWS);
}

// A layer with a negative index, such as the -2 set by StoreLayerMaterial, has no entry to save to
// and is left alone.
void TMaterialTables::SaveCurrentMaterial() {
  TLayer* l = CurrentLayerOrNone();
  if (!l || l->MaterialIndex < 0) return;
  if (l->Material.IsNewMaterial()) {
    AskMaterialName(MTN_SAVE_NEW);
    return;
  }
  const TMaterialSet& s = Set(-1);
  // An unchanged material just loses its edited mark; neither the table nor the file is written.
  if (l->MaterialIndex < s.Count &&
      l->Material.IsEqual(s.Materials[static_cast<size_t>(l->MaterialIndex)])) {
    SetMtModified(0);
    RefreshMaterialsPanel(PANEL_ALL);
    return;
  }
  StoreToEntry(l->MaterialIndex, true);
  WriteMaterials(FilePath, true);
}

void TMaterialTables::StoreLayerMaterial(TLayer& layer, const TMaterial& material) {
  // Taken before the layer is touched, since SelectLayerMaterial at the end needs the old material
  // for its comparison.
  const TMaterial previous = layer.Material;
  DropLoneNewMaterial();
  // Direct access matters here: Set would put the default material back into a table that
  // DropLoneNewMaterial has just emptied.
  TMaterialSet& s = Sets[static_cast<size_t>(Active)];
  int index = s.Find(material.NameStr());
  if (index >= 0) {
    MoveMaterial(s.Materials[static_cast<size_t>(index)], material);
  } else if (s.Append(material)) {
    index = s.Count - 1;
  }
  // The table can still be empty here if nothing was found and the append failed.
  if (s.Count == 0) s.ResetToDefault(Active == 1, XOptions);
  Relink();
  if (index < 0) {
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      MoveMaterial(layer.Material, material);
      layer.MaterialIndex = -2;
    }
    ErrorWin("Can not add new material.");
    return;
  }
  // SelectLayerMaterial is given no layer, so the target layer has to be made current first.
  if (gLayers && gLayers->CurSlot != layer.Slot)
    gLayers->SetCurLyr(gLayers->GetLyrPos(layer.Slot), true);
  // The layer's working picture follows a stored material that shapes it differently.
  SelectLayerMaterial(true, index, true, &previous);
}

// Whether the layer used the entry is noted before Remove, because afterwards the same index means
// the next entry.
void TMaterialTables::DeleteMaterial(int index, bool refresh) {
  TMaterialSet& s = Set(-1);
  if (index < 0 || index >= s.Count) return;
  if (s.Count == 1) {
    ResetMaterialSet(-1);
    SelectMaterial(0, true, refresh);
    return;
  }
  const TLayer* l = CurrentLayerOrNone();
  const bool wasCurrent = l && l->MaterialIndex == index;
  s.Remove(index);
  // With four entries and CurIndex 3, a removal leaves three entries and CurIndex becomes 2.
  if (s.CurIndex >= s.Count) s.CurIndex = s.Count - 1;
  if (!wasCurrent) return;
  if (gLayers && gLayers->IsLayout) {
    if (refresh) Relink();
  } else {
    // Of four entries, deleting 1 selects the former entry 2, now at index 1; deleting 3 selects
    // 2. Force is needed because the index may equal the layer's old one.
    SelectMaterial(index < s.Count ? index : s.Count - 1, true, refresh);
  }
}

void TMaterialTables::ResetMaterialSet(int n) {
  const int t = n < 0 ? Active : (n == 1 ? 1 : 0);
  Sets[static_cast<size_t>(t)].ResetToDefault(t == 1, XOptions);
}

void TMaterialTables::ClearMaterialSets(int first, int last) {
  for (int t = first; t <= last; ++t) ResetMaterialSet(t);
}

void TMaterialTables::DropLoneNewMaterial() {
  TMaterialSet& s = Sets[static_cast<size_t>(Active)];
  if (s.IsLoneNewMaterial()) s.Clear();
}

int TMaterialTables::FindMaterialByName(const std::string& name) const {
  return Sets[static_cast<size_t>(Active)].Find(name);
}

int TMaterialTables::FixLayerMaterialSteps(bool& currentChanged) {
  currentChanged = false;
  if (!gLayers) return 0;
  TLayers& t = *gLayers;
  // A lone placeholder layer has no material of its own to fix, so no warning is raised for it.
  if (t.Count == 1 && (t.GetLyr(t.Order[0]).Flags & LF_PLACEHOLDER)) return 0;
  int count = 0;
  for (int pos = 0; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (!l || !l->IsUsed() || l->IsVector()) continue;
    bool changed = false;
    {
      // The lock is held for one layer at a time and released before SetMtModified, which locks
      // again.
      std::lock_guard lock(gWorkThread.WorkLock);
      changed = FixMaterialStep(l->Material, GetYStepUnit(), XOptions);
    }
    if (!changed) continue;
    ++count;
    // A layout records the change by slot: slot 3 sets bit 3, value 8.
    if (t.IsLayout)
      t.ModifiedMask |= 1u << l->Slot;
    else
      SetMtModified(1);
    if (l->Slot == t.CurSlot) currentChanged = true;
  }
  if (count > 0) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Engraving step for %d layers is fixed acording to the machine Y step.\n\n"
                  "ATTENTION! Image dimensions for those layers are changed!",
                  count);
    YesNoDialog(text, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  }
  return count;
}

// The leading colons reach the free function; without them the member would call itself.
void TMaterialTables::OnMaterialChanged(TLayer& layer, const TMaterial& material) {
  ::OnMaterialChanged(layer, material);
}

// The tables can be filled before a layer table exists, and then there is nothing to relink.
void TMaterialTables::Relink() {
  if (gLayers) RelinkLyrMaterials();
}

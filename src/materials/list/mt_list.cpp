/*
 * Drives the materials list dialog over the active material table. Open saves the layer's state
 * and the difference mask, then fills the rows and applies the selected entry; each later choice
 * is applied to the layer at once as a preview. Confirm keeps the preview, while Cancel puts the
 * saved state back, and Close restores the mask that either one left in SavedDiffMask. Rows holds
 * copies of the entry names, so operations that change the table must also update or refill it.
 */
#include "materials/list/mt_list.h"

#include <cstdio>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_change.h"
#include "materials/material_dialogs.h"
#include "materials/material_mode_check.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"

namespace {

constexpr int STR_MT_LIST_DELETE = 350;

// The layer at the current display position, when that one is used.
TLayer* MtListLayer() { return gLayers ? gLayers->GetLyrAt(-1) : nullptr; }

bool MtListIsLayout() { return gLayers && gLayers->IsLayout; }

void MtListRefreshPanel(uint32_t bits) {
  const TLayer* l = MtListLayer();
  PanelServices().UpdateToolDlgs(MaterialsPanelFor(l && l->IsVector()), bits);
}

// The name an entry is listed by when the list is filled.
std::string MtListRowName(const TMaterial& m) {
  return m.IsNewMaterial() ? std::string() : m.NameStr();
}

}  // namespace

const std::string& TMtList::RowText(int row) const {
  static const std::string none;
  return row >= 0 && row < RowCount() ? Rows[static_cast<size_t>(row)] : none;
}

bool TMtList::IsVectorTable() const { return MaterialTables().ActiveSet() == 1; }

bool TMtList::ShowsSwatches() const { return XOptions.IsDxfLyrColor && IsVectorTable(); }

uint32_t TMtList::RowColor(int row) const {
  const TMaterialSet& s = MaterialTables().Set(-1);
  return row >= 0 && row < s.Count ? s.Materials[static_cast<size_t>(row)].Color : 0;
}

void TMtList::Open() {
  TMaterialTables& t = MaterialTables();
  TLayer* l = MtListLayer();
  Initial = l ? l->MaterialIndex : -1;
  // An index of -2 survives because Cancel handles it separately. Any other index outside the
  // table becomes 0, so that Cancel has a row to select.
  if (Initial != -2 && (Initial < 0 || Initial >= t.Set(-1).Count)) Initial = 0;
  SavedDiffMask = t.MtDiffMask;
  t.MtDiffMask = 0;
  // The copy has to be taken before Try below, which applies a table entry to the layer.
  if (l) CopyMaterial(Saved, l->Material);
  t.MtDlgOpen = 1;
  Fill();
  Try(true);
  MtListRefreshPanel(PANEL_ALL);
}

void TMtList::Close() {
  TMaterialTables& t = MaterialTables();
  t.MtDiffMask = SavedDiffMask;
  t.MtDlgOpen = 0;
}

void TMtList::Fill() {
  const TMaterialSet& s = MaterialTables().Set(-1);
  Rows.clear();
  for (int i = 0; i < s.Count; ++i)
    Rows.push_back(MtListRowName(s.Materials[static_cast<size_t>(i)]));
  const TLayer* l = MtListLayer();
  const int index = l ? l->MaterialIndex : -1;
  Sel = index >= 0 && index < RowCount() ? index : -1;
}

void TMtList::Try(bool force) {
  // With no row selected (-1), the layer keeps the material it has.
  if (Sel >= 0) SelectLayerMaterial(false, Sel, force, nullptr);
}

void TMtList::Choose(int row) {
  Sel = row >= 0 && row < RowCount() ? row : -1;
  Try(false);
}

int TMtList::Confirm() {
  // Confirming with no selection counts as cancelling, so the layer's saved state is put back.
  if (Sel < 0) {
    Cancel();
    return IDCANCEL;
  }
  Try(false);
  TMaterialTables& t = MaterialTables();
  const TMaterialSet& s = t.Set(-1);
  const TMaterial& entry = s.Materials[static_cast<size_t>(s.CurIndex)];
  // The result 0 is neither IDOK nor IDCANCEL: the mode check refused the entry, and the saved
  // mask and material remain available for a later Cancel.
  if (!CheckMaterialModeMsg(entry.MtMode, entry.IsTurbo != 0)) return 0;
  // Both masks are cleared, since Close copies SavedDiffMask back into MtDiffMask and would
  // otherwise bring the old differences back.
  SavedDiffMask = 0;
  t.MtDiffMask = 0;
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  return IDOK;
}

void TMtList::Cancel() {
  TMaterialTables& t = MaterialTables();
  TLayer* l = MtListLayer();
  if (l) {
    if (Initial == -2) {
      // There is no table row to select for -2, so the index is written directly, under the work
      // lock.
      std::lock_guard lock(gWorkThread.WorkLock);
      l->MaterialIndex = -2;
    } else {
      SelectLayerMaterial(false, Initial, false, nullptr);
    }
    // This comes after the selection above, so the layer ends with the material it had at opening,
    // including values that differed from its table entry.
    if (Saved.HasMaterialTable()) {
      std::lock_guard lock(gWorkThread.WorkLock);
      CopyMaterial(l->Material, Saved);
    }
  }
  t.UpdateMtDiffMask(-1, nullptr);
  MtListRefreshPanel(PANEL_ALL_AND_ENABLE);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}

bool TMtList::Move(int delta) {
  TMaterialSet& s = MaterialTables().Set(-1);
  const int to = Sel + delta;
  // Rows can be longer than the table, because Delete leaves one blank row when the last entry
  // goes. Both sizes are therefore checked.
  if (Sel < 0 || to < 0 || to >= RowCount() || to >= s.Count || Sel >= s.Count) return false;
  const int from = Sel;
  // With a delta of 1 or -1, erasing and inserting equals the swap of table entries below: A, B, C
  // with A moved down becomes B, C and then B, A, C.
  Rows.erase(Rows.begin() + from);
  Rows.insert(Rows.begin() + to, s.Materials[static_cast<size_t>(from)].NameStr());
  Sel = to;
  TMaterial kept;
  CopyMaterial(kept, s.Materials[static_cast<size_t>(from)]);
  CopyMaterial(s.Materials[static_cast<size_t>(from)], s.Materials[static_cast<size_t>(to)]);
  CopyMaterial(s.Materials[static_cast<size_t>(to)], kept);
  // In a layout the links of the layers are rebuilt; otherwise just the current layer's index
  // follows its moved entry.
  if (MtListIsLayout()) {
    RelinkLyrMaterials();
  } else if (TLayer* l = MtListLayer(); l && l->MaterialIndex == from) {
    std::lock_guard lock(gWorkThread.WorkLock);
    l->MaterialIndex = to;
    s.CurIndex = to;
  }
  return true;
}

bool TMtList::Delete() {
  TMaterialTables& t = MaterialTables();
  if (Sel < 0 || Sel >= t.Set(-1).Count) return false;
  const std::string name = t.Set(-1).Materials[static_cast<size_t>(Sel)].NameStr();
  const std::string format = LoadStr(STR_MT_LIST_DELETE);
  // The buffer has room for the whole format, one inserted name and the closing zero.
  std::vector<char> text(format.size() + name.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), name.c_str());
  if (YesNoDialog(text.data(), STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
      IDYES)
    return false;
  t.DeleteMaterial(Sel, true);
  Rows.erase(Rows.begin() + Sel);
  // An emptied list keeps one blank row, so RowCount is 1 while the table may hold no entry.
  if (Rows.empty()) Rows.emplace_back();
  const TLayer* l = MtListLayer();
  const int index = l ? l->MaterialIndex : -1;
  Sel = index >= 0 && index < RowCount() ? index : -1;
  return true;
}

bool TMtList::Rename() {
  TMaterialTables& t = MaterialTables();
  if (Sel < 0 || Sel >= t.Set(-1).Count || !MtListLayer()) return false;
  if (AskMaterialName(MTN_RENAME | MTN_RESTORE | MTN_REFRESH_VIEW) != IDOK) return false;
  const TLayer* l = MtListLayer();
  if (!l) return false;
  // The new name is read from the layer's material and copied to both the row and the table entry,
  // which keeps the three alike.
  const std::string name = l->Material.NameStr();
  Rows[static_cast<size_t>(Sel)] = name;
  t.Set(-1).Materials[static_cast<size_t>(Sel)].SetName(name);
  if (MtListIsLayout()) RelinkLyrMaterials();
  MtListRefreshPanel(PANEL_ALL);
  return true;
}

bool TMtList::Color() {
  TMaterialSet& s = MaterialTables().Set(-1);
  if (!IsVectorTable() || Sel < 0 || Sel >= s.Count) return false;
  TMaterial& entry = s.Materials[static_cast<size_t>(Sel)];
  int32_t color = static_cast<int32_t>(entry.Color);
  // Accepting the dialog with the same colour counts as no change and returns false.
  if (!MaterialDialogs().RunMtColor(color) || static_cast<uint32_t>(color) == entry.Color)
    return false;
  entry.Color = static_cast<uint32_t>(color);
  TLayer* l = MtListLayer();
  // The layer has its own copy of the material, so its colour is updated too, but only if it is a
  // vector material linked to this row.
  if (l && l->Material.MtMode == MT_VECTOR && l->MaterialIndex == Sel) {
    {
      // The inner block releases the work lock before the panel is refreshed.
      std::lock_guard lock(gWorkThread.WorkLock);
      l->Material.Color = entry.Color;
    }
    MtListRefreshPanel(PANEL_ALL);
  }
  return true;
}

bool TMtList::Import() {
  const bool ok = MaterialTables().ImportMaterials();
  // The rows are refilled whatever the import returned, so the list shows the table as it now
  // stands.
  Fill();
  return ok;
}

bool TMtList::Export() { return MaterialTables().ExportMaterials(); }

bool TMtList::Reset() {
  const bool ok = MaterialTables().ResetMaterials(true, true);
  Fill();
  return ok;
}

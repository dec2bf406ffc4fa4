/*
 * Keeps the table of layers: fixed slots that hold the layers, and an order list that maps display
 * positions to slots. A layer keeps its slot for life while its position shifts as others come and
 * go, so SelMask and SoloPos, which go by position, are adjusted on each insertion or removal, and
 * masks by slot are not. CurPos and CurSlot name the same layer in both ways and must change
 * together. NewLyr and DeleteLyrAt keep list, count and masks in step, and SetCurLyr and ShowLyr
 * also notify the views and panels.
 */
#include "document/layers/layer_table.h"

#include <bit>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "document/seams/document_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"

namespace {

constexpr uint32_t LF_KINDS = LF_RASTER | LF_VECTOR | LF_REPEAT | LF_PLACEHOLDER;

// Removes bit pos from a position mask, moving the bits above it down by one.
uint32_t DropPosBit(uint32_t mask, int pos) {
  // Dropping bit 1 from binary 1011 keeps bit 0 and moves bit 3 down to 2, giving 101.
  const uint32_t below = mask & ((1u << pos) - 1);
  return below | ((mask >> (pos + 1)) << pos);
}

// Opens a gap at bit pos of a position mask, moving the bits from it up by one.
uint32_t InsertPosBit(uint32_t mask, int pos) {
  // Opening a gap at bit 1 of binary 1011 gives 10101. The new bit is 0, so an inserted layer
  // starts unselected.
  const uint32_t below = mask & ((1u << pos) - 1);
  return (below | ((mask >> pos) << (pos + 1))) & ALL_LAYERS_MASK;
}

}  // namespace

TLayers* gLayers = nullptr;

// Replaces the whole table, so pointers to the old table or its layers are invalid afterwards.
void ResetLayers() {
  delete gLayers;
  gLayers = new TLayers();
}

TLayers::TLayers() {
  for (int i = 0; i < MAX_N_LAYERS; ++i) {
    TLayer& l = GetLyr(i);
    l.Slot = i;
    l.Owner = this;
    l.Reset(false);
  }
  ResetDrawKeys();
}

TLayers::~TLayers() {
  for (TLayer& l : Layers) l.Reset(true);
  FreeMaterial(CopiedMaterial);
}

// Turns -1 into the current position and returns -1 for a position that is out of range or whose
// slot is not in use. The position methods that use it therefore accept -1 as "current".
int TLayers::ResolvePos(int pos) const {
  if (pos == -1) pos = CurPos;
  if (pos < 0 || pos >= Count || pos >= MAX_N_LAYERS) return -1;
  const int slot = Order[static_cast<size_t>(pos)];
  if (slot < 0 || slot >= MAX_N_LAYERS || !Layers[static_cast<size_t>(slot)].IsUsed()) return -1;
  return pos;
}

TLayer* TLayers::GetLyrAt(int pos) {
  pos = ResolvePos(pos);
  return pos < 0 ? nullptr : &GetLyr(Order[static_cast<size_t>(pos)]);
}

int TLayers::GetLyrPos(int slot) const {
  if (slot == -1) slot = CurSlot;
  for (int i = 0; i < Count && i < MAX_N_LAYERS; ++i)
    if (Order[static_cast<size_t>(i)] == slot) return i;
  return -1;
}

bool TLayers::HasLayers() const {
  // MakePlaceholder runs only on an empty list and NewLyr takes the lowest free slot, so a lone
  // placeholder is looked for in slot 0.
  return Count > 1 || (Count == 1 && !(Layers[0].Flags & LF_PLACEHOLDER));
}

// Only shifts the list; the caller raises Count. A position equal to Count appends.
bool TLayers::InsertOrder(int pos, int slot) {
  if (pos < 0 || pos > Count || pos >= MAX_N_LAYERS) return false;
  for (int i = MAX_N_LAYERS - 1; i > pos; --i)
    Order[static_cast<size_t>(i)] = Order[static_cast<size_t>(i - 1)];
  Order[static_cast<size_t>(pos)] = slot;
  // Positions have moved, so a remembered solo position could now name another layer.
  SoloPos = -1;
  return true;
}

// The counterpart of InsertOrder: it closes the gap and leaves lowering Count to the caller.
bool TLayers::RemoveOrder(int pos) {
  if (pos < 0 || pos >= Count || pos >= MAX_N_LAYERS) return false;
  for (int i = pos; i < MAX_N_LAYERS - 1; ++i)
    Order[static_cast<size_t>(i)] = Order[static_cast<size_t>(i + 1)];
  Order[MAX_N_LAYERS - 1] = 0;
  SoloPos = -1;
  return true;
}

int TLayers::NewLyr(int pos, uint32_t kind) {
  // A kind needs at least one kind flag and cannot be raster and vector at once.
  if (!(kind & LF_KINDS) || ((kind & LF_RASTER) && (kind & LF_VECTOR)) || Count >= MAX_N_LAYERS)
    return -1;
  int slot = 0;
  while (slot < MAX_N_LAYERS && GetLyr(slot).IsUsed()) ++slot;
  // The slot is listed before it is reset, so a refused position leaves it untouched.
  if (slot >= MAX_N_LAYERS || !ListLyr(pos, slot)) return -1;
  TLayer& l = GetLyr(slot);
  l.Reset(false);
  l.Flags = (kind & LF_KINDS) | LF_USED | (IsLaserEngrave() ? LF_LASER : 0);
  return slot;
}

// Enters a slot into the display order without touching the layer's contents. It fails before
// changing anything if the slot, the position or the count is out of range.
bool TLayers::ListLyr(int pos, int slot) {
  if (slot < 0 || slot >= MAX_N_LAYERS || Count >= MAX_N_LAYERS || !InsertOrder(pos, slot))
    return false;
  // The layers from the position up moved one row: the current one and the selection follow.
  if (Count > 0 && pos <= CurPos) ++CurPos;
  // Uses the same position as the order list, so each selection bit stays with its layer.
  SelMask = InsertPosBit(SelMask, pos);
  ++Count;
  const uint32_t bit = 1u << slot;
  // Slots are reused, so marks left by an earlier layer in this slot are cleared.
  ModifiedMask &= ~bit;
  SaveMask &= ~bit;
  LockedMask &= ~bit;
  return true;
}

// Deletes the layer at a position (-1 for the current one) and returns the slot it had, or -1 when
// refused. With keep, deleting the last layer leaves a placeholder that takes over its material.
int TLayers::DeleteLyrAt(int pos, bool keep) {
  if (pos == -1) pos = CurPos;
  if (pos < 0 || pos >= Count || pos >= MAX_N_LAYERS) return -1;
  const int slot = Order[static_cast<size_t>(pos)];
  if (slot < 0 || slot >= MAX_N_LAYERS) return -1;
  TMaterial kept;
  int keptIndex = -1;
  // The material and the base slot are read before Reset clears the layer.
  if (Count == 1 && keep) keptIndex = GetCurLyrMaterial(kept);
  TLayer& l = GetLyr(slot);
  const int base = l.IsRepeat() ? l.BaseSlot : -1;

  l.Reset(true);
  RemoveOrder(pos);
  --Count;
  SelMask = DropPosBit(SelMask, pos);
  // The current layer stays the one it was; when it was deleted the layer that took its row
  // (or the one below at the top) becomes current.
  if (pos < CurPos) --CurPos;
  // With three layers and the top one current at position 2, deleting it leaves Count 2 and moves
  // CurPos to 1. Deleting a current layer at position 1 leaves CurPos at 1, now naming the layer
  // that moved down.
  if (CurPos >= Count) CurPos = Count > 0 ? Count - 1 : 0;
  CurSlot = Count > 0 ? Order[static_cast<size_t>(CurPos)] : 0;

  if (Count == 0 && keep) {
    MakePlaceholder(keptIndex, keptIndex == -1 ? nullptr : &kept);
  } else if (base >= 0) {
    // Looks for another repeat pass of the same base; when none is left, the base's own BaseSlot
    // goes back to -1.
    bool more = false;
    for (int i = 0; i < Count && !more; ++i) {
      const TLayer& o = GetLyr(Order[static_cast<size_t>(i)]);
      more = o.IsUsed() && o.IsRepeat() && o.BaseSlot == base;
    }
    if (!more) GetLyr(base).BaseSlot = -1;
  }
  SetDrawKey(slot, true, base);
  FreeMaterial(kept);
  return slot;
}

// Fills an empty table with one layer that HasLayers does not count as real. Index -1 or no
// material makes it take the current material; otherwise it receives the given one.
void TLayers::MakePlaceholder(int index, const TMaterial* material) {
  if (Count != 0) return;
  const bool vector = index != -1 && material && material->MtMode == MT_VECTOR;
  MaterialTableServices().SetActiveMaterialSet(vector);
  const int slot = NewLyr(0, LF_PLACEHOLDER | (vector ? LF_VECTOR : LF_RASTER));
  if (slot < 0) return;
  CurPos = 0;
  CurSlot = slot;
  TLayer& l = GetLyr(slot);
  l.Name = LoadStr(218);
  if (index == -1 || !material) {
    l.TakeCurMaterial(-1);
    return;
  }
  // Index -2 is kept as it is. Other indexes must fall inside the material table, or they become
  // 0: with 12 entries, 15 turns into 0.
  if (index != -2) {
    const TMaterialSetView table = MaterialTableServices().GetMaterialSet(-1);
    if (index < 0 || index >= table.Count) index = 0;
  }
  l.MaterialIndex = index;
  MoveMaterial(l.Material, *material);
}

// Makes the layer at a position current and brings materials, views and panels in line. Naming the
// current position does nothing unless force is set, but -1 differs from CurPos and so runs the
// full refresh for the current layer.
bool TLayers::SetCurLyr(int pos, bool force) {
  if (pos == CurPos && !force) return true;
  pos = ResolvePos(pos);
  if (pos < 0) return false;
  // Both fields are set before the services are called, so that code reading the current layer
  // from there sees the new one.
  CurPos = pos;
  CurSlot = Order[static_cast<size_t>(pos)];
  TLayer& l = GetLyr(CurSlot);
  IMaterialTableServices& s = MaterialTableServices();
  s.SelectMaterialSet(&l);
  s.FindLayerMaterial(-1);
  if (IsEngraveMode() && IsStone()) {
    PreviewChangedMask |= 1u << CurSlot;
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
    SetImgFrameLyrs();
    ViewServices().UpdateSizeText();
  } else {
    ViewServices().SetVectorScreenMode(l.IsVector());
    if (l.IsRaster()) {
      TraceServices().CheckIfBmpTraceExists(0, -1);
      StonePreviewServices().SetStonePreviewDirty(1);
    }
  }
  SetLyrFramesDirty(CurSlot, -2, -1);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  DocumentServices().UpdateTitle();
  return true;
}

void TLayers::ShowLyr(int pos, bool visible, bool force) {
  pos = ResolvePos(pos);
  if (pos < 0) return;
  const int slot = Order[static_cast<size_t>(pos)];
  TLayer& l = GetLyr(slot);
  // An unchanged state returns here, before SoloPos is cleared, so a call without effect does not
  // end a solo view.
  if (!force && l.IsVisible() == visible) return;
  SoloPos = -1;
  if (visible)
    l.Flags |= LF_VISIBLE;
  else
    l.Flags &= ~LF_VISIBLE;
  // The raster layer's stored preview is dropped and its slot marked as changed, whether it was
  // shown or hidden.
  if (l.IsRaster()) {
    l.Preview.reset();
    PreviewChangedMask |= 1u << slot;
  }
  SetDrawKey(slot, true, -1);
  if (IsEngraveMode() && IsStone()) ViewServices().UpdateView(0);
  LayersPanelServices().RepaintLyrRow(pos);
}

// Unlike the methods that use ResolvePos, this one answers false for -1 and does not take it as
// the current position.
bool TLayers::IsLyrSelected(int pos) const {
  return pos >= 0 && pos < Count && pos < MAX_N_LAYERS && (SelMask >> pos & 1u);
}

void TLayers::SelectLyrs(uint32_t posMask, bool select, bool refresh) {
  // Shifting a 32-bit value by 32 is undefined, hence the separate case. With 3 layers the mask is
  // binary 111, so bits beyond the list are ignored.
  const uint32_t inUse = Count >= 32 ? ~0u : (1u << Count) - 1;
  const uint32_t bits = posMask & inUse & ALL_LAYERS_MASK;
  if (!bits) return;
  if (select)
    SelMask |= bits;
  else
    SelMask &= ~bits;
  SetImgFrameLyrs();
  if (!refresh) return;
  // One changed bit repaints just its row: binary 100 gives row 2. Several bits, such as 110, pass
  // -1 instead of a row.
  LayersPanelServices().RepaintLyrRow(std::has_single_bit(bits) ? std::countr_zero(bits) : -1);
}

// With the order 4, 0, 2, position mask binary 011 names slots 4 and 0 and gives 10001.
uint32_t TLayers::PosMaskToSlots(uint32_t posMask) const {
  uint32_t slots = 0;
  for (int i = 0; i < Count && i < MAX_N_LAYERS; ++i) {
    const int slot = Order[static_cast<size_t>(i)];
    if ((posMask >> i & 1u) && slot >= 0 && slot < MAX_N_LAYERS) slots |= 1u << slot;
  }
  return slots;
}

// The reverse of PosMaskToSlots, except that slots not in use are left out and a table with only
// the placeholder gives 0.
uint32_t TLayers::SlotMaskToPos(uint32_t slotMask) const {
  if (!HasLayers()) return 0;
  uint32_t pos = 0;
  for (int i = 0; i < Count && i < MAX_N_LAYERS; ++i) {
    const int slot = Order[static_cast<size_t>(i)];
    if (slot >= 0 && slot < MAX_N_LAYERS && (slotMask >> slot & 1u) &&
        Layers[static_cast<size_t>(slot)].IsUsed())
      pos |= 1u << i;
  }
  return pos;
}

void DeleteAllLyrs(bool keep) {
  TLayers& t = *gLayers;
  // The stone preview reads a layer's picture: it ends before the layers go.
  if (t.Count > 0) StonePreviewServices().EndStonePreview();
  TMaterial kept;
  int keptIndex = -1;
  // Taken while the current layer still exists; the loop below removes it.
  if (keep) keptIndex = GetCurLyrMaterial(kept);
  // Deletes from position 0 with keep off, so that no placeholder appears in between. A refused
  // deletion ends the loop, which would otherwise never finish.
  while (t.Count > 0)
    if (t.DeleteLyrAt(0, false) < 0) break;
  if (keep) t.MakePlaceholder(keptIndex, keptIndex == -1 ? nullptr : &kept);
  // Cleared after the placeholder is made, so it starts without marks from the deleted layers.
  t.LockedMask = t.SaveMask = t.ModifiedMask = 0;
  t.PreviewChangedMask = t.DrawnFrameMask = t.DrawnBackMask = 0;
  t.ResetDrawKeys();
  FreeMaterial(kept);
}

// Returns -1 and leaves out untouched when there is no current layer or it has no material index.
// Otherwise the caller passes out to FreeMaterial when done with it.
int GetCurLyrMaterial(TMaterial& out) {
  const TLayer* l = gLayers->GetLyrAt(-1);
  if (!l || l->MaterialIndex == -1) return -1;
  MoveMaterial(out, l->Material);
  return l->MaterialIndex;
}

// Searches in slot order, not display order. Start with -1 and pass the last found slot to go on:
// after 4, the search resumes at slot 5.
TLayer* FindRepeatPass(int slot, int after) {
  for (int i = after < -1 ? 0 : after + 1; i < MAX_N_LAYERS; ++i) {
    TLayer& l = gLayers->GetLyr(i);
    if (l.IsUsed() && l.IsRepeat() && l.BaseSlot == slot) return &l;
  }
  return nullptr;
}

int GetBaseLyr(int slot) {
  if (slot == -1) slot = gLayers->CurSlot;
  // A slot out of range is handed back unchanged, so the caller must still check the result.
  if (slot < 0 || slot >= MAX_N_LAYERS) return slot;
  const TLayer& l = gLayers->GetLyr(slot);
  return l.IsRepeat() ? l.BaseSlot : slot;
}

int ShowMaxLyrsMsg() {
  char text[256];
  // The text is used as a format and must take exactly one integer, the layer limit.
  std::snprintf(text, sizeof text, LoadStr(230).c_str(), MAX_N_LAYERS);
  ErrorWinStr(text, 812);
  return 0;
}

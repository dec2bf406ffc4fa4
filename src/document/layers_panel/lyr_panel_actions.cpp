/*
 * Carries out clicks and drags on layer rows by changing gLayers and then, where needed, telling
 * the layout, the panel or the main view. Rows are addressed by display position while layers live
 * in slots; Order maps one to the other, so SelMask holds position bits and must be rebuilt when
 * rows move. Checks of position, slot and layer kind come before the first change.
 */
#include "document/layers_panel/lyr_panel_actions.h"

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/document_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/trace_services.h"
#include "document/undo/undo_record.h"

namespace {

// One bit per position, so 3 layers give 0b111. Shifting a 32-bit value by 32 is undefined, hence
// the separate case for a full mask.
uint32_t PositionsInUse() { return gLayers->Count >= 32 ? ~0u : (1u << gLayers->Count) - 1; }

}  // namespace

void ToggleLyrVisible(int pos) {
  TLayer* layer = gLayers ? gLayers->GetLyrAt(pos) : nullptr;
  if (!layer) return;
  gLayers->ShowLyr(pos, !layer->IsVisible(), false);
  gLayers->SetLyrFramesDirty(layer->Slot, -2, -1);
  MarkLayoutChanged();
}

// Switching on also clears inverted, so a value left over from before cannot make the first step
// show an inverted mask.
void StepMaskState(int32_t& maskOn, int32_t& inverted) {
  if (!maskOn) {
    maskOn = 1;
    inverted = 0;
  } else if (!inverted) {
    inverted = 1;
  } else {
    maskOn = 0;
    inverted = 0;
  }
}

bool StepLyrMask(int pos) {
  TLayer* layer = gLayers ? gLayers->GetLyrAt(pos) : nullptr;
  if (!layer || !layer->IsRaster() || !LayerHasMask(layer->Slot)) return false;
  StepMaskState(layer->MaskState.IsMaskOn, layer->MaskState.MaskMode);
  gLayers->SetDrawKey(layer->Slot, true, -1);
  gLayers->InvalidateLyrFrames(layer);
  OnLyrMaskChanged(layer->Slot);
  if (!IsMillMode()) MarkLayoutChanged();
  return true;
}

bool MoveLyrRow(int s, int t, uint32_t slotSel) {
  if (!gLayers) return false;
  const int count = gLayers->Count;
  // Boundaries s and s + 1 are the two edges of the row itself, so dropping there would leave the
  // order as it is.
  if (s < 0 || s >= count || t < 0 || t > count || t == s || t == s + 1) return false;
  const int slot = gLayers->Order[static_cast<size_t>(s)];
  gLayers->RemoveOrder(s);
  // Removing the row shifts those behind it down by one, so a boundary above s is lowered to
  // match. With s = 1 and t = 4 the layer lands at position 3, and the former 2 and 3 become 1 and
  // 2.
  gLayers->InsertOrder(s < t ? t - 1 : t, slot);
  // Position bits from before the move would now name other layers, so the selection is rebuilt
  // from slots, which the move does not change. This has to follow the change of Order.
  gLayers->SelMask = gLayers->SlotMaskToPos(slotSel);
  // A current slot without a position falls back to position 0.
  gLayers->CurPos = std::max(gLayers->GetLyrPos(gLayers->CurSlot), 0);
  LayersPanelServices().UpdateLyrScrollRange();
  MarkLayoutChanged();
  gUndo.Clear();
  return true;
}

bool ShiftClickLyr(int pos) {
  if (!gLayers || pos < 0 || pos >= gLayers->Count) return false;
  // Kept so that the result tells whether the selection really changed, not merely that a click
  // was handled.
  const uint32_t before = gLayers->SelMask;
  if (pos == gLayers->CurPos) {
    gLayers->SelectLyrs(PositionsInUse(), false, true);
  } else {
    const int lo = std::min(pos, gLayers->CurPos), hi = std::max(pos, gLayers->CurPos);
    uint32_t range = 0;
    for (int i = lo; i <= hi; ++i) range |= 1u << i;
    // The old selection is dropped first, otherwise SelectLyrs would add the range to it. Current
    // 4 and a click on 2 select bits 2, 3 and 4.
    gLayers->SelMask = 0;
    gLayers->SelectLyrs(range, true, true);
  }
  return gLayers->SelMask != before;
}

bool CtrlClickLyr(int pos) {
  if (!gLayers || pos < 0 || pos >= gLayers->Count || pos == gLayers->CurPos) return false;
  gLayers->SelectLyrs(1u << pos, !gLayers->IsLyrSelected(pos), true);
  return true;
}

bool SelectAllLyrs(bool select) {
  if (!gLayers || !IsEngraveMode() || !gMainFrame || !gMainFrame->IsLayoutView()) return false;
  if (gLayers->IsTransform || !gLayers->HasLayers()) return false;
  gLayers->SelectLyrs(PositionsInUse(), select, true);
  gMainFrame->RedrawMainView(REDRAW_PLAIN);
  return true;
}

bool ToggleLyrCellMode(int slot) {
  if (!gLayers || slot < 0 || slot >= MAX_N_LAYERS || slot == GetBusyLyrSlot()) return false;
  TLayer& layer = gLayers->GetLyr(slot);
  if (!layer.IsUsed() || !layer.IsRaster()) return false;
  // A trace calculation is stopped before the current layer's cell mode changes under it.
  if (slot == gLayers->CurSlot) TraceServices().StopTraceCalc();
  gLayers->InvalidateLyrFrames(&layer);
  layer.CellMode = !layer.CellMode;
  MarkLayoutChanged();
  LayersPanelServices().RepaintLyrRow(gLayers->GetLyrPos(slot));
  return true;
}

bool ToggleLyrContrast(int slot) {
  if (!gLayers || slot < 0 || slot >= MAX_N_LAYERS || slot == GetBusyLyrSlot()) return false;
  TLayer& layer = gLayers->GetLyr(slot);
  if (!layer.IsUsed() || !layer.IsRepeat()) return false;
  layer.Contrast = !layer.Contrast;
  MarkLayoutChanged();
  LayersPanelServices().RepaintLyrRow(gLayers->GetLyrPos(slot));
  return true;
}

// Works on item indexes alone, so the numbers must stay in step with RasterItem and VectorItem. On
// a laser, for example, 4 and 6 are the ends of the AC_A curve and 8 and 10 those of AC_P.
bool IsParamDropAllowed(int item, bool targetBusy, bool targetVector, bool laser) {
  if (targetVector) return item >= 0 && item <= (laser ? 1 : 2);
  if (laser) return item == 2 || item == 4 || item == 6 || item == 8 || item == 10;
  return item == 2 || item == 4 || item == 6 || (item == 7 && !targetBusy);
}

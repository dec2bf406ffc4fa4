/*
 * Answers yes-or-no and slot questions about layers without changing them. Most lookups go through
 * SlotLyr, which turns -1 into the current slot and gives null for a missing table or a slot out
 * of range. Questions that depend on running work ask the work thread services which slot is held.
 */
#include "document/layers/layer_queries.h"

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/work_thread_services.h"

namespace {

// Does not check that the slot is in use; callers judge the layer by its own fields.
const TLayer* SlotLyr(int slot) {
  if (!gLayers) return nullptr;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(slot);
}

}  // namespace

bool IsCurLayerVector() {
  if (!IsEngraveMode() || !gLayers || !gLayers->HasLayers()) return false;
  // While a command runs, starts or waits to be resumed, the layer it works on is the one in
  // question; otherwise the current layer.
  const int working = WorkThreadServices().GetWorkLyrSlot();
  // -2 answers false at once, while -1 goes on to SlotLyr and so means the current layer.
  if (working == -2) return false;
  const TLayer* layer = SlotLyr(working);
  return layer && layer->IsVector();
}

bool LayerHasImage(int slot) {
  const TLayer* layer = SlotLyr(slot);
  return layer && layer->Img.Height != 0;
}

bool LayerHasMask(int slot) {
  const TLayer* layer = SlotLyr(slot);
  return layer && layer->Mask.Height != 0;
}

bool LayerHasSource(int slot) {
  const TLayer* layer = SlotLyr(slot);
  if (!layer) return false;
  if (layer->IsVector()) return layer->VecPath != nullptr;
  return layer->Img.Height != 0;
}

int GetBusyLyrSlot() {
  // A slot of 0 or more from the work thread wins; the Frames panel is asked only when the thread
  // names none.
  const int working = WorkThreadServices().GetWorkLyrSlot();
  if (working >= 0) return working;
  // The Frames panel holds the layer whose trace it shows.
  const TLayer* shown = FrameSetServices().GetBusyLayer();
  return shown ? shown->Slot : -1;
}

bool CanDeleteLyr() {
  if (!gLayers || !gLayers->HasLayers()) return false;
  if (!gLayers->IsLayout && gLayers->CurSlot == 0) return false;
  if (IsFramePanelMode2() || (gMainFrame && gMainFrame->IsFramePanelOpen())) return false;
  if (gLayers->IsTransform && gLayers->FrameCount > 1) return false;
  if (!WorkThreadServices().IsWorkRunning(true)) return true;
  const TLayer* layer = SlotLyr(-1);
  // Reached only while work runs: the current layer must be a repeat pass and must not be the slot
  // that is held.
  return layer && layer->IsRepeat() && GetBusyLyrSlot() != gLayers->CurSlot;
}

#include "document/layers/layer_queries.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"

namespace {

const TLayer* SlotLyr(int slot) {
  if (!gLayers) return nullptr;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(slot);
}

// The slot of the layer a command works on, or -1 when no command runs, starts or waits to
// be resumed (then the current layer is the one in question).
int WorkingSlot() {
  std::lock_guard lock(gWorkThread.WorkLock);
  const bool busy = gWorkThread.Flags.WorkRunning || gWorkThread.Flags.StartPending ||
                    (gMainFrame && gMainFrame->IsResumeDialogOpen());
  if (!busy) return -1;
  return gWorkThread.WorkLyr ? gWorkThread.WorkLyr->Slot : -2;
}

}  // namespace

bool IsCurLayerVector() {
  if (!IsEngraveMode() || !gLayers || !gLayers->HasLayers()) return false;
  const int working = WorkingSlot();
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

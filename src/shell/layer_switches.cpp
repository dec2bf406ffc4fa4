/*
 * Flips two flags of the current layer and marks the layout as changed. Both switches fetch the
 * layer through CurrentLayer and return false before touching anything when it does not qualify.
 * The cell mode also affects frames and trace, so it has further steps after the flip.
 */
#include "shell/layer_switches.h"

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/trace_services.h"
#include "trace/thread/trace_check.h"

namespace {

// Null when there is no layer table, the current slot is out of range or the slot is unused;
// callers need no further range check.
TLayer* CurrentLayer() {
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  return layer.IsUsed() ? &layer : nullptr;
}

}  // namespace

bool ToggleCurLayerContrast() {
  TLayer* current = CurrentLayer();
  if (!current || !current->IsRepeat()) return false;
  TLayer& layer = *current;
  layer.Contrast = layer.Contrast ? 0 : 1;
  gLayers->SetModified(static_cast<int>(ALL_LAYERS_MASK), true, false, false);
  return true;
}

bool ToggleCurLayerCellMode(bool layoutView) {
  TLayer* layer = CurrentLayer();
  // A picture counts as present only when it has height and its data is mapped.
  if (!layer || layer->Img.Height == 0 || !layer->Img.IsMapped()) return false;
  gLayers->InvalidateLyrFrames(layer);
  layer->CellMode = layer->CellMode ? 0 : 1;
  gLayers->SetModified(static_cast<int>(ALL_LAYERS_MASK), true, false, false);
  if (layoutView)
    TraceServices().StopTraceCalc();
  else
    TraceServices().CheckIfBmpTraceExists(TRACE_REBUILD, -1);
  return true;
}

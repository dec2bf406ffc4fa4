#include "shell/layer_switches.h"

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"

bool ToggleCurLayerContrast() {
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return false;
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  if (!layer.IsUsed() || !layer.IsRepeat()) return false;
  layer.Contrast = layer.Contrast ? 0 : 1;
  gLayers->SetModified(static_cast<int>(ALL_LAYERS_MASK), true, false, false);
  return true;
}

#include "options/material_speed_clamp.h"

#include <mutex>

#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"

bool ClampCurMaterialSpeed(const TOptions& o) {
  if (!gLayers) return false;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  bool changed = false;
  {
    // The work thread reads the material of the layer it works.
    std::lock_guard lock(gWorkThread.WorkLock);
    changed = l.Material.ClampSpeed(o);
  }
  if (changed) PanelServices().SetCurMaterialIndex(1);
  return changed;
}

/*
 * Looks up the current layer and copies its material, so callers can measure with it after the
 * lock ends.
 */
#include "views/panels/panel_material.h"

#include <mutex>

#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"

TMaterial CurrentPanelMaterial() {
  TMaterial m;
  m.CpStep = 0;
  if (!gLayers) return m;
  const TLayer* l = gLayers->GetLyrAt(-1);
  if (!l || !l->IsUsed()) return m;
  std::lock_guard lock(gWorkThread.WorkLock);
  m = l->Material;
  return m;
}

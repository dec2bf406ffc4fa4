/*
 * Chooses the tool's Z reference: the material's own clearance for a touch command on a vector
 * layer, otherwise the gap option that belongs to the laser type.
 */
#include <mutex>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "work/finish/finish_work.h"

int32_t GetToolZRef(const TMaterial* material) {
  const bool touch = gWorkThread.Command.MCmd == MCMD_TOUCH;
  const bool vecLayer = gLayers && gLayers->CurSlot >= 0 && gLayers->GetLyr(gLayers->CurSlot).IsVector();
  if (touch && vecLayer && material) return material->VecZClrnce;
  return XOptions.LaserType == 1 ? XOptions.ZLaserGapDiodeMkm : XOptions.ZLaserGapMkm;
}

/*
 * Gives a resumed job its material and work region back, each only when it differs from what is
 * set now, so an unchanged layer or selection is not written again.
 */
#include "work/resume/resume_layer_state.h"

#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "link/work_state/work_capture_services.h"
#include "link/work_state/work_state.h"
#include "link/work_state/work_state_capture.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"

namespace {

// Elements 0 to 3 of WorkSel are the rectangle, 4 is its layer and 5 the proportion lock, so equal
// edges on another layer still count as different. The layer in view, r.Lyr, is not compared.
bool RegionMatches(const TWorkDisplay& now, const TWorkState& r) {
  for (int i = 0; i < 6; ++i)
    if (now.WorkSel[i] != r.WorkSel[i]) return false;
  return now.WorkSelLockedWH[0] == r.WorkSelLockedWH[0] &&
         now.WorkSelLockedWH[1] == r.WorkSelLockedWH[1];
}

}  // namespace

void ResumeLayerMaterial(TLayer& layer, const TWorkState& r) {
  TMaterial saved;
  // Without a layer table the record is read as one without a layout.
  if (!TakeWorkStateMaterial(r, saved, gLayers && gLayers->IsLayout)) return;
  if (saved.IsEqual(layer.Material)) return;
  MaterialTables().StoreLayerMaterial(layer, saved);
}

void ResumeWorkRegion(const TWorkState& r) {
  if (RegionMatches(WorkCaptureServices().GetWorkDisplay(), r)) return;
  SetViewLyr(r.Lyr);
  SetProportionLock(r.WorkSel[5] != 0, r.WorkSelLockedWH[0], r.WorkSelLockedWH[1]);
  SetSelectionLayer(r.WorkSel[4]);
  const TRect rect{r.WorkSel[0], r.WorkSel[1], r.WorkSel[2], r.WorkSel[3]};
  SetSelectionRect(rect, r.WorkSel[4], true);
}

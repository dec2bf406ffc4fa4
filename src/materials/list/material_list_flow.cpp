/*
 * Runs the materials list for the current layer and applies the result. The layer is fetched again
 * after each dialog, rather than trusting a pointer taken before it, and the flow stops if there
 * is none.
 */
#include "materials/list/material_list_flow.h"

#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "materials/material_change.h"
#include "materials/material_dialogs.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"

void OnMaterialList() {
  if (!gLayers || !gLayers->GetLyrAt(-1)) return;
  TMaterialTables& t = MaterialTables();
  if ((t.MtModified || gLayers->GetLyrAt(-1)->MaterialIndex == -2) &&
      AskMaterialName(MTN_RESTORE) == IDCANCEL)
    return;
  TLayer* l = gLayers->GetLyrAt(-1);
  if (!l) return;
  // Copied before the list opens, because trying entries there changes the layer's own material.
  TMaterial previous;
  CopyMaterial(previous, l->Material);
  if (MaterialDialogs().RunMtList() != IDOK) {
    PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL);
    return;
  }
  l = gLayers->GetLyrAt(-1);
  if (!l) return;
  SelectLayerMaterial(true, l->MaterialIndex, true, &previous);
  gLayers->InvalidateLyrFrames(l);
}

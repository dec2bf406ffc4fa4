/*
 * Applies a dropped parameter to the layer in the given slot, by the kind of the drop. Control and
 * curve values go through the apply functions, while pass and halftone settings are copied
 * straight into the layer's material. Those copies hold WorkLock in a block of their own, so the
 * lock is free again before the follow-up calls run.
 */
#include "materials/lyr_param_take.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/layer_halftone.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "materials/vector/vec_apply.h"
#include "work/frame/work_frame.h"

void TMaterialsPanelServices::TakeLyrParam(const TLyrParamDrop& drop) {
  if (!gLayers || drop.Slot < 0 || drop.Slot >= MAX_N_LAYERS) return;
  ShowMaterialsPanel(drop.Vector);
  TLayer& l = gLayers->GetLyr(drop.Slot);
  switch (drop.Kind) {
    case LPK_CONTROL:
      if (drop.Vector)
        ApplyVecValue(drop.ControlId, 1, 0, drop.Value);
      else
        ApplyToLayer(drop.ControlId, 1, 0, drop.Value);
      return;
    case LPK_CURVE:
      // The apply call is given neither the curve nor its level, so both go into the shared state
      // before it.
      SetActiveGraphValue(drop.Curve);
      gTonesState.CurToneLevel = drop.CurveLevel;
      ApplyToLayer(drop.Curve == 1 ? TC_POWER : TC_AMP, 1, 0, drop.Value);
      return;
    case LPK_PASSES:
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        l.Material.IsUnidir = drop.Source.IsUnidir;
        l.Material.NPasses = drop.Source.NPasses;
      }
      PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_PASSES);
      MaterialTables().SetMtModified(1);
      return;
    case LPK_HALFTONE:
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        l.Material.Halftone = drop.Source.Halftone;
      }
      SetLayerHalftoneType(l, -1);
      return;
  }
}

void TMaterialsPanelServices::ShowMaterialsPanel(bool vector) {
  const int panel = vector ? PANEL_TONES_VEC : PANEL_TONES;
  // A panel that is already open is left as it is.
  if (!WorkFrame().IsToolDlgOpen(panel)) WorkFrame().ShowToolDlg(panel);
}

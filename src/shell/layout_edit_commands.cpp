/*
 * Carries out the engraving edit commands on the current layer's mask, the selection, the image
 * transform and the copied material. RunLayoutEditCommand picks the action, and mask ids go on to
 * RunMaskCommand once a current layer is found. Most changes end by marking the layout as changed
 * and refreshing what shows it. Reselect and ReselectFromSurface share the rectangle and layer
 * kept in gDoc: the second stores them, the first puts them back.
 */
#include "shell/layout_edit_commands.h"

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/math/rect.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers_panel/lyr_panel_actions.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/panel_services.h"
#include "materials/material_change.h"
#include "materials/material_options_fit.h"
#include "raster/material/material.h"
#include "shell/command_ids.h"
#include "surface/grid/scan_grid.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/selection/selection_rules.h"

namespace {

// The work-region panel's own refresh bit: its rectangle's values.
constexpr uint32_t WRGN_RECT_VALUES = 4;

// Null when the current slot holds no used layer, which callers treat as nothing to do.
TLayer* CurLayer() {
  if (!gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() ? &l : nullptr;
}

// What every change of the current layer's mask display is followed by: the layer is drawn
// with its mask as it now stands, its frames are made again and everything showing it follows.
void ShowMaskChange(TLayer& l) {
  gLayers->SetDrawKey(l.Slot, true, -1);
  gLayers->InvalidateLyrFrames(&l);
  OnLyrMaskChanged(l.Slot);
}

// Does nothing for a layer that is not raster, and a failed or cancelled open leaves the layout
// unmarked. A newly opened mask is switched on so that it is seen; when the display was on
// already, the extra refresh is skipped.
void OpenMask(TLayer& l) {
  if (!l.IsRaster()) return;
  int message = 0;
  bool cancelled = false;
  if (!OpenLyrMask(l.Slot, MASK_SHOW_ERROR | MASK_REFRESH, "", &message, &cancelled)) return;
  if (!l.MaskState.IsMaskOn) {
    l.MaskState.IsMaskOn = 1;
    ShowMaskChange(l);
  }
  MarkLayoutChanged();
}

// Closing goes through the same function as opening, with MASK_CLOSE added; the layout is marked
// only when that succeeds.
void DeleteMask(TLayer& l) {
  int message = 0;
  bool cancelled = false;
  if (OpenLyrMask(l.Slot, MASK_CLOSE | MASK_SHOW_ERROR | MASK_REFRESH, "", &message, &cancelled))
    MarkLayoutChanged();
}

// The command works as a switch: a transform in progress goes to ApplyPendingTransform, otherwise
// the mode is entered. Entering needs the engraving layout view and unlocked layers. The caller
// must have checked gLayers.
void TransformImages() {
  if (gLayers->IsTransform) {
    ApplyPendingTransform(false, 0);
    return;
  }
  if (!IsEngraveLayoutView() || !CheckLyrsUnlocked(0, false)) return;
  gLayers->SetTransformMode(true);
}

void Reselect() {
  if (!gDoc) return;
  SetSelectionLayer(gDoc->RectLayer);
  SetSelectionRect(gDoc->Rect, gDoc->RectLayer, true);
  // The kept rectangle serves once: it is emptied after being handed to the selection.
  gDoc->Rect = {};
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  MarkLayoutChanged();
  PanelServices().UpdateToolDlgs(PANEL_WORK_REGION, WRGN_RECT_VALUES);
  PanelServices().UpdateToolDlgs(PANEL_WORK_REGION, PANEL_ENABLE);
}

// The scanned surface's area on the workpiece becomes the selection; a selection there before
// is kept for Reselect.
void ReselectFromSurface() {
  // An empty selection is not stored, so it cannot overwrite a rectangle kept earlier.
  if (!IsSelectionEmpty() && gDoc) {
    gDoc->Rect = gSelection.Rect;
    gDoc->RectLayer = gSelection.Layer;
  }
  const int32_t* r = gScanGrid.Rect;
  SetSelectionLayer(SEL_WORK_UNITS);
  SetSelectionRect(TRect{r[0], r[1], r[2], r[3]}, SEL_WORK_UNITS, true);
  // Set after the rectangle, from the selection as it then stands, so an empty scan area leaves
  // the flag false.
  gSelection.IsFromScanArea = !IsRectEmpty(gSelection.Rect);
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  MarkLayoutChanged();
  PanelServices().UpdateToolDlgs(PANEL_WORK_REGION, PANEL_ALL_AND_ENABLE);
}

bool RunMaskCommand(int id, TLayer& l) {
  switch (id) {
    case ID_OPEN_IMAGE_MASK:
      OpenMask(l);
      return true;
    case ID_DELETE_IMAGE_MASK:
      DeleteMask(l);
      return true;
    case ID_SHOW_IMAGE_MASK:
      // While the machine is busy the command is taken but changes nothing; true keeps it from
      // being treated as unknown.
      if (DocFrameServices().IsBusy()) return true;
      l.MaskState.IsMaskOn = !l.MaskState.IsMaskOn;
      ShowMaskChange(l);
      return true;
    case ID_INVERT_MASK:
      // Inverting also switches the mask on, so that the inverted result is visible at once.
      l.MaskState.IsMaskOn = 1;
      l.MaskState.MaskMode = !l.MaskState.MaskMode;
      ShowMaskChange(l);
      MarkLayoutChanged();
      return true;
    case ID_SAVE_IMAGE_MASK:
      SaveLyrMask(l.Slot);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool RunLayoutEditCommand(int id) {
  switch (id) {
    case ID_OPEN_IMAGE_MASK:
    case ID_DELETE_IMAGE_MASK:
    case ID_SHOW_IMAGE_MASK:
    case ID_INVERT_MASK:
    case ID_SAVE_IMAGE_MASK:
      // Without a current layer the id still counts as handled.
      if (TLayer* l = CurLayer()) RunMaskCommand(id, *l);
      return true;
    case ID_TRANSFORM_IMAGES:
      if (gLayers) TransformImages();
      return true;
    case ID_DESELECT:
      CommitSelection();
      return true;
    case ID_RESELECT:
      Reselect();
      return true;
    case ID_RESELECT_FROM_SURFACE:
      ReselectFromSurface();
      return true;
    case ID_SELECT_ALL_LAYERS:
    case ID_REMOVE_LAYERS_SELECTION:
      SelectAllLyrs(id == ID_SELECT_ALL_LAYERS);
      return true;
    case ID_COPY_LAYER_MATERIAL:
      // The layer's material goes into gLayers->CopiedMaterial, from where the paste command reads
      // it.
      if (TLayer* l = CurLayer(); l && IsEngraveLayoutView())
        MoveMaterial(gLayers->CopiedMaterial, l->Material);
      return true;
    case ID_PASTE_LAYER_MATERIAL:
      if (TLayer* l = CurLayer(); l && IsEngraveLayoutView()) {
        // A local copy is passed, so the pasted values stay the same even if the stored material
        // changes during the call.
        const TMaterial copied = gLayers->CopiedMaterial;
        OnMaterialChanged(*l, copied);
      }
      return true;
    case ID_SELECT_ON_WORKPIECE:
      // With the images being transformed, F4 confirms the transform.
      if (gLayers && gLayers->IsTransform)
        ApplyPendingTransform(false, 0);
      else
        SetLayoutEditMode(!gSelection.IsLayoutEditMode);
      return true;
    case ID_SAVE_MATERIAL:
      EnsureMaterialNamed();
      return true;
    default:
      return false;
  }
}

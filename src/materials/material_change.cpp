/*
 * Carries a change of a layer's material through to its picture, repeat passes, marks and panels.
 * Choosing a table entry and pasting a material both end in the same apply step, which compares
 * the layer's new material with a copy of the old one. That copy must therefore be taken before
 * the material is replaced. Writes to a material here are made under WorkLock, which is released
 * before the picture is loaded or the panels are refreshed.
 */
#include "materials/material_change.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/repeat_pass_confirm.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"
#include "raster/material/material_step.h"
#include "views/selection/selection_ops.h"

namespace {

// The 2D view's update code after a layer's working picture was built again.
constexpr int kRedrawRebuilt = 5;
// "Parameters for raster and vector layers are incomportable"
constexpr int kMsgRasterVectorMismatch = 473;

// A vector layer counts as filled once its path has at least one point, a raster layer once its
// image is mapped.
bool HasContent(const TLayer& l) {
  if (l.IsVector()) return l.VecPath && !l.VecPath->points.empty();
  return l.Img.IsMapped();
}

// The element multiplier of the working picture: CombM for the combined method, else 1.
int Multiplier(const TMaterial& m) { return m.MtMode == MT_COMBINED && m.CombM > 1 ? m.CombM : 1; }

}  // namespace

// Settings the method does not use are ignored: two amplitude materials with different halftones
// are equal here, while two combined ones with CombM 2 and 3 differ.
bool DiffersInPicture(const TMaterial& a, const TMaterial& b) {
  if (a.MtMode != b.MtMode) return true;
  if (a.MtMode == MT_AMPLITUDE) {
    if (a.AmpRaster != b.AmpRaster) return true;
  } else if (!(a.Halftone == b.Halftone)) {
    return true;
  }
  return a.MtMode == MT_COMBINED && (a.CombC != b.CombC || a.CombM != b.CombM);
}

void ApplyLayerMaterialChange(TLayer& layer, const TMaterial& old, int index) {
  if (!HasContent(layer)) {
    PanelServices().UpdateToolDlgs(MaterialsPanelFor(layer.IsVector()), PANEL_ALL);
    return;
  }
  bool rebuilt = false;
  if (layer.IsRaster()) {
    const bool picture = DiffersInPicture(old, layer.Material);
    if (picture || old.CpStep != layer.Material.CpStep) {
      TLayer* target = &layer;
      // A repeat pass hands the work to its base layer; with a BaseSlot out of range the layer
      // itself stays the target.
      if (layer.IsRepeat() && gLayers && layer.BaseSlot >= 0 && layer.BaseSlot < MAX_N_LAYERS)
        target = &gLayers->GetLyr(layer.BaseSlot);
      const TImgBuf& before = target->WorkImg.IsMapped() ? target->WorkImg : target->Img;
      // The sizes are copied out because the reference points into the target layer, whose picture
      // may be loaded again before the selection is rescaled from the old size.
      const int oldWidth = before.Width, oldHeight = before.Height;
      if (target != &layer) {
        std::lock_guard lock(gWorkThread.WorkLock);
        MoveMaterial(target->Material, layer.Material);
        // With index -1 the base takes the material but keeps its own entry index.
        if (index >= 0) target->MaterialIndex = index;
      }
      // A change of step alone skips the loading, yet the passes and the selection below still
      // follow it.
      if (picture) {
        LoadLayerImage(target->Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK);
        rebuilt = true;
      }
      CopyLyrToRepeatPasses(*target, REPEAT_COPY_MATERIAL | REPEAT_COPY_STEP);
      const int m = Multiplier(old);
      RescaleSelection(target->Slot, m, m, oldWidth, oldHeight);
    }
  }
  MaterialTables().UpdateMtDiffMask(-1, nullptr);
  if (gLayers) gLayers->SetImgFrameLyrs();
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL);
  ViewServices().UpdateSizeText();
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  if (gMainFrame) gMainFrame->RedrawMainView(rebuilt ? kRedrawRebuilt : REDRAW_PLAIN);
}

void SelectLayerMaterial(bool apply, int index, bool force, const TMaterial* material) {
  if (index < 0 || !gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  // Copied by value before the selection, which works on this same layer; a reference would show
  // the new material as the old one.
  const TMaterial old = material ? *material : l.Material;
  TMaterialTables& t = MaterialTables();
  // Only a move to another entry clears the edited mark; selecting the same entry again leaves it
  // to SelectMaterial.
  if (index != l.MaterialIndex) t.SetMtModified(0);
  if (t.SelectMaterial(index, force, true) && apply) ApplyLayerMaterialChange(l, old, index);
}

void OnMaterialChanged(TLayer& layer, const TMaterial& material) {
  if (layer.Material.IsEqual(material)) return;
  if ((layer.Material.MtMode == MT_VECTOR) != (material.MtMode == MT_VECTOR)) {
    ErrorWinId(kMsgRasterVectorMismatch, STR_CAPTION_ERROR);
    return;
  }
  // The repeat passes take the method, step and halftone of their layer.
  const bool passesFollow = layer.Material.MtMode != material.MtMode ||
                            layer.Material.CpStep != material.CpStep ||
                            !(layer.Material.Halftone == material.Halftone);
  // Asked before anything is written, so a refusal leaves the layer untouched.
  if (passesFollow && !ConfirmRepeatPassChange(layer.Slot)) return;
  const TMaterial old = layer.Material;
  bool changed = false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    MoveMaterial(layer.Material, material);
    changed = FixMaterialStep(layer.Material, GetYStepUnit(), XOptions);
    // ClampSpeed stands left of the || so that it runs even when the step was already changed; the
    // other way round it would be skipped.
    changed = layer.Material.ClampSpeed(XOptions) || changed;
  }
  ViewServices().UpdateZoomCombo();
  // The mark is set only when the step or speed had to be adjusted, that is, when the layer no
  // longer holds exactly the material given.
  MaterialTables().SetMtModified(changed ? 1 : 0);
  if (gLayers) RelinkLyrMaterials();
  ApplyLayerMaterialChange(layer, old, -1);
}

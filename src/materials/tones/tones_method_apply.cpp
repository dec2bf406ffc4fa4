/*
 * Switches the current layer to another engraving method. ApplyMethodValue checks and confirms the
 * change, lets SetMethod convert the material under the work lock, reloads the picture and copies
 * the material to the repeat passes. For a repeat pass the change is made on its base layer and
 * comes back through that copy. The order matters: old sizes are read before the conversion, and
 * the repeat passes are filled only after the picture has loaded or fallen back.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/repeat_pass_confirm.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/material_mode_check.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_marks.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material_marks.h"
#include "raster/material/material_step.h"
#include "views/selection/selection_ops.h"

namespace {

// The clearance every method change that moves the needle's work sets.
constexpr int METHOD_CLRNCE = 350;
// The combined method starts with an element of 0.15 mm twice enlarged.
constexpr int METHOD_COMB_STEP = 2400;
constexpr int METHOD_COMB_MULT = 2;
// The method box's items, in the order of their numbers.
constexpr std::array<std::string_view, 3> METHOD_NAMES = {"dot", "amplitude", "combined"};

// The method asked for: the chosen item's name or number; -1 when none.
int WantedMethod(int direct, double value, const TApplyInput& in) {
  // Names are tried before numbers, so "combined" gives 2, and so does the text "2".
  if (!direct)
    for (size_t i = 0; i < METHOD_NAMES.size(); ++i)
      if (in.Text == METHOD_NAMES[i]) return static_cast<int>(i);
  double v = 0;
  if (!ReadApplyValue(direct, value, in, v)) return -1;
  return static_cast<int>(std::lround(v));
}

// The element multiplier of the working picture: CombM for the combined method, else 1.
int MethodMultiplier(const TMaterial& m) {
  return m.MtMode == MT_COMBINED ? std::max(m.CombM, 1) : 1;
}

// The active curve's level 0: its table entry and its node 0.
void SetLevelZeroValue(TMaterial& m, int value) {
  // Node 0 and table entry 0 hold the same point, so both are written to keep them in agreement.
  TAmpCurve& c = ActiveGraph() == 1 ? m.AC_P : m.AC_A;
  c.AmpNodes[0].Value = value;
  if (c.HasTable()) (*c.Table)[0] = value;
}

// The material takes the method, with the step, clearance, curve and raster it needs.
void SetMethod(TMaterial& m, int mode) {
  // Leaving the combined method has to come before MtMode is overwritten. The step takes over the
  // magnification, so the element keeps its size: 2400 enlarged twice becomes 4800.
  if (m.MtMode == MT_COMBINED) {
    m.CpStep *= std::max(m.CombM, 1);
    m.ZClrnce = METHOD_CLRNCE;
    SetLevelZeroValue(m, GetImpactDefaultValue());
  }
  m.MtMode = mode;
  if (mode == MT_COMBINED) {
    const int unit = std::max(GetYStepUnit(), 1);
    // The step is rounded up to a whole multiple of the motor's step unit: with a unit of 7, 2400
    // becomes 2401. The lower bound of 1 on unit prevents a division by zero.
    SetCombMode(m, METHOD_COMB_MULT, (METHOD_COMB_STEP + unit - 1) / unit * unit, XOptions);
    m.ZClrnce = METHOD_CLRNCE;
    SetLevelZeroValue(m, 0);
  }
  if (mode != MT_AMPLITUDE) m.AmpRaster = 0;
  if (mode == MT_DOT) m.Halftone.Init(HT_PRESET_MODIFIED_RASTER);
  // On impact heads turbo belongs to the dot method alone, as in OnTurbo, so other methods drop
  // it.
  if (!IsLaserEngrave() && mode != MT_DOT && m.IsTurbo) {
    m.IsTurbo = 0;
    m.ZClrnce = METHOD_CLRNCE;
  }
  // Runs last so that the speeds are fitted to the final method, step and turbo flag.
  m.NormSpeed(XOptions);
}

// The view takes the picture zoom the options keep again, within its limits.
void RestorePictureZoom() {
  IViewServices& view = ViewServices();
  const int kept = XOptions.ZoomNormal > 0 ? XOptions.ZoomNormal : 100;
  // The upper limit is raised to at least the lower one because std::clamp is undefined for a
  // reversed range.
  const int zoom =
      std::clamp(kept, view.GetMinZoom(), std::max(view.GetMinZoom(), view.GetMaxZoom()));
  const int current = view.GetZoom();
  if (zoom == current) return;
  // SetZoom returns the zoom it arrived at, and that number is shown, not the one asked for.
  const int now = view.SetZoom(zoom);
  view.SetLastZoom(current);
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(now));
  view.ShowZoomText(text);
}

void ShowMethodAgain() { PanelServices().UpdateToolDlgs(PANEL_TONES, PANEL_ALL_AND_ENABLE); }

}  // namespace

bool ApplyMethodValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in) {
  const int mode = WantedMethod(direct, value, in);
  // A value that names no method, given as -1, ends here together with out-of-range numbers and
  // the method already set.
  if (mode < MT_DOT || mode > MT_COMBINED || mode == layer.Material.MtMode) return false;
  if (!CheckMaterialModeMsg(mode, layer.Material.IsTurbo != 0)) {
    // The box already shows the refused choice, so the panel is refreshed to put the present
    // method back.
    ShowMethodAgain();
    return false;
  }
  TLayer& target = layer.IsRepeat() && layer.BaseSlot >= 0 && layer.BaseSlot < MAX_N_LAYERS
                       ? gLayers->GetLyr(layer.BaseSlot)
                       : layer;
  if (!ConfirmRepeatPassChange(target.Slot)) {
    ShowMethodAgain();
    return false;
  }
  // Multiplier and size describe the old picture and are lost once SetMethod and the reload have
  // run; the selection is rescaled from them.
  const int oldMult = MethodMultiplier(target.Material);
  const int oldWidth = GetLyrImgWidth(true, target.Slot);
  const int oldHeight = GetLyrImgHeight(true, target.Slot);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    SetMethod(target.Material, mode);
  }
  gLayers->InvalidateLyrFrames(&target);
  if (!IsStone()) ViewServices().UpdateZoomCombo();
  const bool picture = target.Img.IsMapped();
  if (picture) {
    if (LoadLayerImage(target.Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK)) {
      RescaleSelection(target.Slot, oldMult, oldMult, oldWidth, oldHeight);
    } else {
      // If the picture cannot be built, the material ends up as plain amplitude whatever was asked
      // for. The function still goes on and reports a change.
      std::lock_guard lock(gWorkThread.WorkLock);
      target.Material.MtMode = MT_AMPLITUDE;
      target.Material.AmpRaster = 0;
    }
  }
  {
    // Copying waits until here so that the repeat passes also receive the fallback method.
    std::lock_guard lock(gWorkThread.WorkLock);
    CopyLyrToRepeatPasses(target, REPEAT_COPY_MATERIAL);
  }
  gLayers->SetImgFrameLyrs();
  ViewServices().UpdateSizeText();
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ViewServices().UpdateView(VIEW_UPDATE_SIZES);
  if (picture && !IsStone()) RestorePictureZoom();
  MaterialTables().SetMtModified(1);
  // Compares the current layer, which for a repeat pass has just received the base's material. F
  // is compared as well because SetMethod normalised the speeds.
  FollowMtDiff(layer.Material, index, MTD_MODE, &TMaterial::MtMode);
  if (!IsLaserEngrave()) FollowMtDiff(layer.Material, index, MTD_F, &TMaterial::F);
  ShowMethodAgain();
  return true;
}

/*
 * Applies a new raster step to a layer and to the layers tied to it. WantedStep turns the value
 * into a valid CpStep or refuses it; an accepted change then adjusts the speed, passes step and
 * speed to the base layer of a repeat pass, and spreads them from there. The display is refreshed
 * for refused and unchanged values as well.
 */
#include <cmath>
#include <mutex>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/document_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "raster/material/material_marks.h"
#include "raster/material/material_step.h"

namespace {

constexpr int TONES_MIN_STEP = 160;    // 0.01 mm
constexpr int TONES_MAX_STEP = 12800;  // 0.8 mm

// The step in 1/16000 mm that the value asks for; false when it lies outside 0.01..0.8 mm or the
// edit is hidden (typed text in the combined method, whose step is the element's).
bool WantedStep(const TLayer& layer, int direct, double value, const TApplyInput& in, int& cp) {
  if (!direct && layer.Material.MtMode == MT_COMBINED) return false;
  double mm = 0;
  if (!ReadApplyValue(direct, value, in, mm)) return false;
  // 0.05 mm gives 800. The range is tested on the wide integer, before the cast to int and the
  // rounding to the step unit.
  const long long wanted = std::llround(mm * 1000 * 16);
  if (wanted < TONES_MIN_STEP || wanted > TONES_MAX_STEP) return false;
  cp = RoundCpStep(static_cast<int>(wanted), GetYStepUnit());
  return true;
}

}  // namespace

bool ApplyStepValue(TLayer& layer, int index, int direct, double value, const TApplyInput& in) {
  int cp = 0;
  // The order matters: cp holds a step only after WantedStep has returned true.
  const bool changed = WantedStep(layer, direct, value, in, cp) && cp != layer.Material.CpStep;
  if (changed) {
    TLayer* base = &layer;
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      TMaterial& m = layer.Material;
      m.CpStep = cp;
      // The speed is adjusted after CpStep is set because feed and frequency are tied through the
      // step; the base layer below then receives the adjusted F and V.
      m.NormSpeed(XOptions);
      m.ApplyFreqLimit(XOptions);
      // The slot must be in range before GetLyr uses it, and a layer that names itself as base
      // needs no copy.
      if (layer.IsRepeat() && layer.BaseSlot >= 0 && layer.BaseSlot < MAX_N_LAYERS &&
          layer.BaseSlot != layer.Slot) {
        base = &gLayers->GetLyr(layer.BaseSlot);
        base->Material.CpStep = m.CpStep;
        base->Material.F = m.F;
        base->Material.V = m.V;
      }
    }
    FollowMtDiff(layer.Material, index, MTD_STEP, &TMaterial::CpStep);
    // The new step may have moved the frequency too, so its difference mark is renewed along with
    // that of the step.
    FollowMtDiff(layer.Material, index, MTD_F, &TMaterial::F);
    MaterialTables().SetMtModified(1);
    gLayers->InvalidateLyrFrames(base);
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      CopyLyrToRepeatPasses(*base, REPEAT_COPY_STEP);
    }
  }
  // Shown again whatever happened: a refused value gives way to the layer's step.
  gLayers->SetImgFrameLyrs();
  layer.DropPreview(false);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ViewServices().UpdateView(VIEW_UPDATE_SIZES);
  ShowTonesValues(TSV_F | TSV_STEP | TSV_V);
  DocumentServices().UpdateTitle();
  return changed;
}

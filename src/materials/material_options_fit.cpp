#include "materials/material_options_fit.h"

#include <algorithm>
#include <mutex>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_name_flow.h"
#include "raster/material/material_step.h"

int OptionsYStep(const TOptions& o) {
  return std::max(o.StepY >> GetAxisNibble(o.HStep, AXIS_Y), 1);
}

int FitStepToOptions(int cpStep, const TOptions& o) { return RoundCpStep(cpStep, OptionsYStep(o)); }

bool FitCurMaterialToOptions(const TOptions& o) {
  if (!gLayers) return false;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  // An empty slot has no material to keep, and a vector material has no raster step.
  if (!l.IsUsed() || l.Material.MtMode == MT_VECTOR) return false;
  bool clamped = false;
  {
    // The work thread reads the material of the layer it works.
    std::lock_guard lock(gWorkThread.WorkLock);
    TMaterial& m = l.Material;
    m.CpStep = FitStepToOptions(m.CpStep, o);
    m.NormSpeed(o);
    m.ApplyFreqLimit(o);
    clamped = m.ClampSpeed(o);
  }
  if (clamped) PanelServices().SetCurMaterialIndex(1);
  return clamped;
}

void EnsureMaterialNamed() {
  if (!gLayers) return;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (l.IsUsed() && l.Material.IsNewMaterial()) AskMaterialName(MTN_SAVE_NEW);
}

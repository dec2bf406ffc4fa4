/*
 * Converts the current layer's stored step to the unit shown: a step of 16000 gives 1 mm, or about
 * 0.039 inch.
 */
#include "document/layers/layer_edit_step.h"

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "raster/material/material.h"

namespace {
constexpr double kFineUnitsPerMm = 16000.0;
constexpr double kMmPerInch = 25.4;
}  // namespace

std::optional<double> GetLayerEditStep() {
  if (!gLayers || gLayers->Count <= 0) return std::nullopt;
  const TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  double step = 0;
  if (layer.IsVector()) {
    step = gVecEditStep / kFineUnitsPerMm;
  } else {
    const TMaterial& m = layer.Material;
    step = m.CpStep / kFineUnitsPerMm;
    // Here the step covers a whole cell: CpStep 160 with CombM 4 gives 0.04 mm.
    if (XOptions.Mode == MD_ENGRAVE && m.MtMode == MT_COMBINED && !XOptions.IsHiResComb) {
      step *= m.CombM;
    }
  }
  return XOptions.IsInches ? step / kMmPerInch : step;
}

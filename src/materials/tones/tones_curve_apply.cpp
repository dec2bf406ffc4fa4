/*
 * Sets one point of the A or P curve at the selected tone level: the shown value is converted to
 * raw units, compared with the table under the work lock and passed to MoveCurvePoint.
 */
#include <mutex>

#include "common/units/display_units.h"
#include "document/layers/layer.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_apply_steps.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

bool ApplyCurveValue(TLayer& layer, int curve, int direct, double value, const TApplyInput& in) {
  const int level = gTonesState.CurToneLevel;
  if (!IsToneLevelEditable(level, layer.Material)) return false;
  double shown = 0;
  if (!ReadApplyValue(direct, value, in, shown)) {
    ShowTonesValues(curve == 1 ? TSV_P : TSV_A);
    return false;
  }
  const int raw = AmpToRaw(shown);
  // Starting out equal to raw means that a curve without a table reports no change.
  int before = raw;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    const TAmpCurve& c = curve == 1 ? layer.Material.AC_P : layer.Material.AC_A;
    if (c.HasTable()) before = (*c.Table)[static_cast<size_t>(level)];
  }
  // The curve is set again only when MoveCurvePoint reports success.
  if (MoveCurvePoint(curve, level, raw, 0)) SetAmpCurve(curve, gTonesState.NodeEditing, true);
  if (raw == before) return false;
  MaterialTables().SetMtModified(1);
  return true;
}

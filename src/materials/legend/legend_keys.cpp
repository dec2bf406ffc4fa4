/*
 * Handles the arrow keys of the legend: left and right move the selection, up and down step the
 * active value. A step is computed by StepLegendValue without touching the layer, then LegendWrite
 * stores it, and the material is marked modified only if something was written. Frequency and
 * curve fields take separate paths in both functions.
 */
#include "materials/legend/legend_keys.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/math/geometry.h"
#include "common/options/options_record.h"
#include "common/units/display_units.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/legend/legend_select.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "materials/material_tables.h"
#include "materials/tones/freq_steps.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

namespace {

// The current layer, when it is a raster layer whose material the legend edits.
TLayer* LegendLayer() {
  if (!gLayers) return nullptr;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() && !l.IsVector() ? &l : nullptr;
}

// Relies on the curve fields being numbered in one run from LEG_A1 to LEG_PMAX, with the power
// fields starting at LEG_P2.
bool IsLegendCurveField(int field) { return field >= LEG_A1 && field <= LEG_PMAX; }

const TAmpCurve& LegendCurveOf(const TMaterial& m, int field) {
  return field >= LEG_P2 ? m.AC_P : m.AC_A;
}

double LegendScaled(int raw) { return static_cast<double>(raw) / gAmpScale.Scale; }

// The limits of a curve point from its neighbours on the curve.
double LegendLimitPoint(int field, const TMaterial& m, double v, bool up) {
  const double lo = gAmpScale.DispMin, hi = gAmpScale.DispMax;
  switch (field) {
    case LEG_A1:
      // Values between 0 and the display minimum are skipped. With a minimum of 0.5, a step up
      // from 0 to 0.1 lands on 0.5, and a step down to 0.4 lands on 0.
      if (v < lo) v = up ? lo : 0;
      // The first point may not rise above the table's next entry.
      return std::min(std::max(v, 0.0), LegendScaled((*m.AC_A.Table)[1]));
    case LEG_A2:
      // A2 stays between the level 0 value, or the display minimum if that is higher, and Amax.
      return std::min(std::max(v, std::max(LegendScaled(m.AC_A.AmpNodes[0].Value), lo)),
                      LegendScaled(m.AC_A.SetP_Amax));
    case LEG_AMAX: return std::min(std::max(v, LegendScaled(m.AC_A.SetP_A1)), hi);
    case LEG_P2: return std::min(std::max(v, lo), LegendScaled(m.AC_P.SetP_Amax));
    default: return std::min(std::max(v, LegendScaled(m.AC_P.SetP_A1)), hi);
  }
}

// Writes the active field's value into the layer's material; false when nothing was written.
bool LegendWrite(TLayer& l, int field, double value) {
  TMaterial& m = l.Material;
  if (field == LEG_F) {
    std::lock_guard lock(gWorkThread.WorkLock);
    // F is kept in tenths, so 12.3 is passed as 123; StepLegendValue divides by 10 to get back.
    m.QuantizeSpeed(static_cast<int>(std::lround(value * 10)), XOptions);
    OrChangeFlags(MTH_SPEED);
    return true;
  }
  // A curve without a table can't be edited, and the caller then leaves the material unmarked.
  if (!IsLegendCurveField(field) || !LegendCurveOf(m, field).HasTable()) return false;
  const int raw = AmpToRaw(value);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    switch (field) {
      case LEG_A1:
        (*m.AC_A.Table)[0] = raw;
        // Table entry 0 and node 0 hold the same value and must change together. This case returns
        // before SetAmpCurve, as only the first entry changes.
        m.AC_A.AmpNodes[0].Value = raw;
        OrChangeFlags(MTH_TONES0);
        return true;
      case LEG_A2: m.AC_A.SetP_A1 = raw; break;
      case LEG_AMAX: m.AC_A.SetP_Amax = raw; break;
      case LEG_P2: m.AC_P.SetP_A1 = raw; break;
      default: m.AC_P.SetP_Amax = raw; break;
    }
  }
  // The table is stretched between the new bounds and sent to a running job.
  SetAmpCurve(field >= LEG_P2 ? 1 : 0, false, true);
  return true;
}

}  // namespace

// Gives the value one step away, already kept within its limits. Fields that can't be stepped
// return their present value, and an index out of range returns 0.
double StepLegendValue(int field, bool up, bool coarse) {
  if (field < 0 || field >= LEGEND_FIELDS) return 0;
  const TLegendField& f = gLegend.Fields[static_cast<size_t>(field)];
  const TLayer* l = LegendLayer();
  if (!l || field > LEG_PMAX) return f.Value;
  const TMaterial& m = l->Material;
  double v = f.Value;
  if (field == LEG_F) {
    // Quantizing a copy shows which frequency the material would really take, while the layer
    // stays unchanged.
    TMaterial next = m;
    // The direction is passed inverted: NextFrequency receives !up.
    next.QuantizeSpeed(NextFrequency(v, coarse, !up, m), XOptions);
    v = next.F / 10.0;
  } else {
    if (!LegendCurveOf(m, field).HasTable()) return f.Value;
    // The limits are applied after the grid, so a value may stop at a neighbour's value that lies
    // off the grid.
    v = LegendLimitPoint(field, m, SnapToGrid(f.CtrlStep, coarse, up, v, f.Step), up);
  }
  FormatInfoField(v, field, false);
  return v;
}

void LegendOnKey(TLegendKey key) {
  switch (key) {
    case TLegendKey::Left:
    case TLegendKey::Right: MoveLegendSelection(key == TLegendKey::Right); return;
    case TLegendKey::Up:
    case TLegendKey::Down: break;
  }
  const int field = gLegend.Active;
  TLayer* l = LegendLayer();
  // Only the fields from LEG_F to LEG_PMAX react to up and down, and only on a used raster layer.
  if (!l || field < LEG_F || field > LEG_PMAX) return;
  const double v = StepLegendValue(field, key == TLegendKey::Up, gLegend.Coarse);
  if (LegendWrite(*l, field, v)) MaterialTables().SetMtModified(1);
}

// The flag takes effect at the next up or down key, when LegendOnKey hands it to StepLegendValue.
void ToggleLegendCoarse() {
  gLegend.Coarse = !gLegend.Coarse;
  FormatInfoField(0, LEG_COARSE, true);
}

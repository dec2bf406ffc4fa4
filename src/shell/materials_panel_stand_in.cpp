/*
 * A dropped value goes from the panel's record into one field of a layer's material. TakeLyrParam
 * checks the slot and takes the work lock, ApplyLyrParam picks the field by the drop's kind and
 * then by its control, and the layer's row is repainted once the lock is released.
 */
#include "shell/materials_panel_stand_in.h"

#include <cmath>
#include <mutex>

#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/seams/layers_panel_services.h"
#include "link/worker/work_thread.h"

namespace {

// Rounds to the nearest integer where a plain cast would cut off: 2.56 at scale 10 gives 26, not
// 25.
int32_t Raw(double value, double scale) { return static_cast<int32_t>(std::lround(value * scale)); }

// A curve without a table, or a level outside 0..AMP_TABLE_LEN-1, is left unchanged.
void SetCurveEntry(TAmpCurve& curve, int level, int32_t raw) {
  if (curve.HasTable() && level >= 0 && level < AMP_TABLE_LEN)
    (*curve.Table)[static_cast<size_t>(level)] = raw;
}

}  // namespace

void ApplyLyrParam(const TLyrParamDrop& drop, TMaterial& m) {
  const double v = drop.Value;
  switch (drop.Kind) {
    case LPK_PASSES:
      m.IsUnidir = drop.Source.IsUnidir;
      m.NPasses = drop.Source.NPasses;
      return;
    case LPK_HALFTONE:
      m.Halftone = drop.Source.Halftone;
      return;
    case LPK_CURVE:
      SetCurveEntry(drop.Curve == 0 ? m.AC_A : m.AC_P, drop.CurveLevel, Raw(v, gAmpScale.Scale));
      return;
    // The other kinds have returned by now, so ControlId only matters for this one.
    case LPK_CONTROL:
      break;
  }
  switch (drop.ControlId) {
    case MTC_METHOD:
      m.MtMode = Raw(v, 1);
      break;
    case MTC_STEP:
      m.CpStep = Raw(v, 16000);
      break;
    case MTC_FREQ:
      m.F = Raw(v, 10);
      break;
    case MTC_FEED:
      m.V = Raw(v, 1);
      break;
    case MTC_VEC_AP:
      m.GetVecAPField() = Raw(v, gAmpScale.Scale);
      break;
    case MTC_VEC_FEED:
      m.VecFeed = Raw(v, 1000);
      break;
    case MTC_VEC_OVERRIDE:
      m.VecOverride = Raw(v, 1);
      break;
    case MTC_VEC_STEP:
      m.VecCpStep = Raw(v, 1000);
      break;
    default:
      break;
  }
}

void TMaterialsPanelStandIn::TakeLyrParam(const TLyrParamDrop& drop) {
  if (!gLayers || drop.Slot < 0 || drop.Slot >= MAX_N_LAYERS) return;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    ApplyLyrParam(drop, gLayers->GetLyr(drop.Slot).Material);
  }
  // The panel works with row positions, not slots, so the slot is translated first.
  LayersPanelServices().RepaintLyrRow(gLayers->GetLyrPos(drop.Slot));
}

/*
 * Takes a parameter from one layer's row and hands it to the Materials panel for another layer.
 * DropLyrParam settles whether the drop may happen, MakeLyrParamDrop describes the value through
 * RasterDrop or VectorDrop, and the panel receives it after the target has become current. The
 * item indexes are those of the row texts in lyr_param_items.cpp, so both must change together.
 */
#include "document/layers_panel/lyr_param_drop.h"

#include <algorithm>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/units/units.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers_panel/lyr_panel_actions.h"
#include "document/layers_panel/lyr_param_items.h"
#include "raster/material/material_speed.h"

namespace {

constexpr int kIncompatible = 473;

bool IsVectorMethod(const TLayer& l) { return l.Material.MtMode == MT_VECTOR; }

double Amp(int32_t raw) { return static_cast<double>(raw) / gAmpScale.Scale; }

// Fills in the drop even when the values are equal; the result alone says whether there is
// anything to hand over.
bool Control(TLyrParamDrop& d, int id, double value, double targetValue) {
  d.Kind = LPK_CONTROL;
  d.ControlId = id;
  d.Value = value;
  return value != targetValue;
}

// Equality is judged on the raw table entries, while the value handed over is scaled for display.
// A missing table reads as 0 on either side.
bool Curve(TLyrParamDrop& d, int curve, int level, const TAmpCurve& src, const TAmpCurve& dst) {
  d.Kind = LPK_CURVE;
  d.ControlId = MTC_CURVE_VALUE;
  d.Curve = curve;
  d.CurveLevel = level;
  d.Value = Amp(CurveEntry(src, level));
  return CurveEntry(src, level) != CurveEntry(dst, level);
}

bool RasterDrop(const TMaterial& s, int item, const TMaterial& t, bool laser, TLyrParamDrop& d) {
  switch (item) {
    case 0:
      return Control(d, MTC_METHOD, s.MtMode, t.MtMode);
    case 1:
      return Control(d, MTC_STEP, s.CpStep / 16000.0, t.CpStep / 16000.0);
    case 2: {
      if (laser) return Control(d, MTC_FEED, s.V, t.V);
      int f = s.F;
      // The source's frequency may exceed what the target's material allows, so it is brought down
      // to a value derived from the target's maximum before the comparison.
      const int highest = t.GetMaxFreq(&XOptions);
      if (f > highest) f = SnapToFopt(highest, t, XOptions);
      // Integer division drops the last digit, so 3004 and 3000 both become 300 and count as the
      // same value.
      return Control(d, MTC_FREQ, f / 10, t.F / 10);
    }
    case 4:
    case 6:
      return Curve(d, 0, item == 4 ? 1 : 255, s.AC_A, t.AC_A);
    default:
      break;
  }
  // The halftone item is the last raster index, 11 on a laser and 8 otherwise. Index 8 therefore
  // means something else on a laser and is handled further down.
  if (item == (laser ? 11 : 8)) {
    d.Kind = LPK_HALFTONE;
    return !(s.Halftone == t.Halftone);
  }
  if (!laser && item == 7) {
    d.Kind = LPK_PASSES;
    // Direction and number of passes form one item, so a difference in either is enough.
    return s.IsUnidir != t.IsUnidir || s.NPasses != t.NPasses;
  }
  if (laser && (item == 8 || item == 10)) return Curve(d, 1, item == 8 ? 1 : 255, s.AC_P, t.AC_P);
  return false;
}

bool VectorDrop(const TMaterial& s, int item, const TMaterial& t, bool laser, TLyrParamDrop& d) {
  switch (item) {
    case 0:
      return Control(d, MTC_VEC_AP, Amp(s.GetVecAPField()), Amp(t.GetVecAPField()));
    case 1:
      return Control(d, MTC_VEC_FEED, s.VecFeed / 1000.0, t.VecFeed / 1000.0);
    case 2:
      return Control(d, MTC_VEC_OVERRIDE, s.VecOverride, t.VecOverride);
    case 3:
      // A laser row has no fourth vector item, so index 3 carries nothing there.
      return !laser && Control(d, MTC_VEC_STEP, s.VecCpStep / 1000.0, t.VecCpStep / 1000.0);
    default:
      return false;
  }
}

}  // namespace

bool MakeLyrParamDrop(const TLayer& source, int item, const TLayer& target, bool laser,
                      TLyrParamDrop& drop) {
  // Slot, kind and source material are set before the value is compared, so they are filled in
  // even when the result is false.
  drop.Slot = target.Slot;
  drop.Vector = target.IsVector();
  drop.Source = source.Material;
  return drop.Vector ? VectorDrop(source.Material, item, target.Material, laser, drop)
                     : RasterDrop(source.Material, item, target.Material, laser, drop);
}

TParamDropResult DropLyrParam(int srcPos, int item, int targetPos, bool laser) {
  if (!gLayers || gLayers->Count <= 0) return PDROP_NONE;
  // A drop beyond the rows counts for the nearest end row. The check for an empty table must come
  // first, as clamp needs an upper bound of at least 0.
  targetPos = std::clamp(targetPos, 0, gLayers->Count - 1);
  TLayer* source = gLayers->GetLyrAt(srcPos);
  TLayer* target = gLayers->GetLyrAt(targetPos);
  if (!source || !target || source == target) return PDROP_NONE;
  const int busy = GetBusyLyrSlot();
  // The limits apply to every target while work holds some layer, not just to the busy one. They
  // come before the kind check, so a refused item shows no error box.
  if (busy >= 0 && !IsParamDropAllowed(item, target->Slot == busy, target->IsVector(), laser))
    return PDROP_REFUSED;
  if (IsVectorMethod(*source) != IsVectorMethod(*target)) {
    ErrorWinId(kIncompatible, STR_CAPTION_ERROR);
    return PDROP_MISMATCH;
  }
  TLyrParamDrop drop;
  // Equal values and labels leave here, before the current layer is changed.
  if (!MakeLyrParamDrop(*source, item, *target, laser, drop)) return PDROP_NONE;
  // The target has to be current before the panel takes the value, since the value is meant for
  // the target's material.
  gLayers->SetCurLyr(targetPos, true);
  MaterialsPanelServices().TakeLyrParam(drop);
  MarkLayoutChanged();
  return PDROP_HANDED;
}

// Where the offsets come from: the workpiece zero point on the workpiece, the sensor or probe
// beside the tool, and the contrast shift of a second pass.

#include <algorithm>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "trace/trace_kinds.h"
#include "work/start/assign_offsets.h"

namespace {

// The material step from which a contrast layer's second pass is shifted: 0.105 mm.
constexpr int32_t CONTRAST_MIN_STEP = 1680;
constexpr double CONTRAST_SHIFT_MM = 0.075;

// Rounds to the nearest whole step: 8000 units at a step length of 1600 give 5. An axis without a
// positive step length gives 0 instead of a division by zero.
int32_t FineToSteps(int32_t fine, int axis) {
  const int step = GetAxisStepLen(axis);
  return step > 0 ? RoundToInt(static_cast<double>(fine) / step) : 0;
}

}  // namespace

// Picks a corner, edge middle or centre by ZeroKind, then adds the zero point's own shift. A
// workpiece of 1600000 by 800000 units with kind 4 and ZeroX 16000, ZeroY 0 gives (816000,
// 400000).
TStepPt GetAlignAnchor(bool inSteps) {
  const TStoneInfo stone = gDoc ? gDoc->Stone : TStoneInfo{};
  const int32_t w = stone.Width, h = stone.Height;
  TStepPt a;
  switch (stone.ZeroKind) {
    case 1: a = {0, h}; break;
    case 2: a = {w, 0}; break;
    case 3: a = {w, h}; break;
    case 4: a = {w / 2, h / 2}; break;
    case 5: a = {w / 2, 0}; break;
    case 6: a = {0, h / 2}; break;
    case 7: a = {w / 2, h}; break;
    case 8: a = {w, h / 2}; break;
    default: break;
  }
  a.x += stone.ZeroX;
  a.y += stone.ZeroY;
  // Converted after the sum, so rounding happens once per axis.
  if (inSteps) a = {FineToSteps(a.x, 0), FineToSteps(a.y, 1)};
  return a;
}

TStepPt GetMarkerOffset(int32_t traceKind, bool inSteps) {
  const TOptions& o = XOptions;
  TStepPt p;
  if (IsMillMode()) {
    if (traceKind == TR_SGRID || (traceKind == TR_CONT && o.MillContTipOfs == 1))
      p = {o.MillScanOfsX_Mkm, o.MillScanOfsY_Mkm};
  } else if (o.IsLaserEngrave && (traceKind == TR_CONT || traceKind == TR_SGRID)) {
    // The level laser is tested first, so its offsets win over those of the diode type.
    if (o.IsLaserScan && o.IsLdLevelLaser)
      p = {o.LaserLScanOfsX_Mkm, o.LaserLScanOfsY_Mkm};
    else if (o.LaserType == 1)
      p = {o.LaserScanOfsDiodeX_Mkm, o.LaserScanOfsDiodeY_Mkm};
    else
      p = {o.LaserScanOfsX_Mkm, o.LaserScanOfsY_Mkm};
  }
  if (inSteps) p = {MkmToSteps(0, p.x), MkmToSteps(1, p.y)};
  return p;
}

TStepPt GetContrastShift(int slot) {
  if (!gLayers) return {};
  // Only the current-layer lookup can yield null here; a slot from 0 up must be valid, as its
  // layer is taken by reference.
  const TLayer* l = slot < 0 ? gLayers->GetLyrAt(-1) : &gLayers->GetLyr(slot);
  if (!l || !l->Contrast || l->Material.CpStep < CONTRAST_MIN_STEP) return {};
  // At least one step per axis, so a coarse axis cannot round the shift away.
  return {std::max(1, MmToSteps(0, CONTRAST_SHIFT_MM)),
          std::max(1, MmToSteps(1, CONTRAST_SHIFT_MM))};
}

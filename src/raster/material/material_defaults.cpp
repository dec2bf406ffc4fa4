// The default material, the default curves of each tool and the default vector part.

#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "common/units/units.h"
#include "raster/material/material.h"

namespace {

constexpr int32_t DEFAULT_COMB_C = 80;
constexpr int32_t DEFAULT_COMB_M = 2;
constexpr int32_t LASER_CP_STEP = 3200;
constexpr int32_t IMPACT_CP_STEP = 4800;
constexpr int32_t DEFAULT_Z_CLEARANCE = 350;
constexpr int32_t IMPACT_LEVEL0_AMP = 1500;
// Marks a pair as a bend point; the low 15 bits are the level. 0x8080 is a bend at level 128.
constexpr uint16_t PACKED_BEND_BIT = 0x8000;
constexpr int LEVELS = 256;

// Nodes (0, v0), (1, a1), (255, amax) without bends, with a table built from them.
void SetThreeNodes(TAmpCurve& c, int32_t v0, int32_t a1, int32_t amax) {
  c.NAmpNodes = 3;
  c.AmpNodes[0] = {0, v0, 0, 0};
  c.AmpNodes[1] = {1, a1, 0, 0};
  c.AmpNodes[2] = {LEVELS - 1, amax, 0, 0};
  // The table has to exist first, as BuildTable does nothing without one. Building with bounds
  // then sets SetP_A1 to a1 and SetP_Amax to amax.
  c.MakeTable();
  c.BuildTable(true);
}

}  // namespace

// Expects a zeroed material: fields not set here, such as the reserved words, keep what they held,
// and a vector material returns before its curves are touched.
void TMaterial::SetDefaultMaterial(bool vectorTable, const TOptions& o) {
  SetName(NEW_MATERIAL_NAME);
  MtMode = vectorTable ? MT_VECTOR : MT_DOT;
  IsTurbo = 0;
  CombC = DEFAULT_COMB_C;
  CombM = DEFAULT_COMB_M;
  const bool laser = IsLaserEngrave();
  if (laser) {
    CpStep = LASER_CP_STEP;
    V = o.LaserType == 1 ? o.LaserVDefDiode : o.LaserVDef;
  } else {
    CpStep = IMPACT_CP_STEP;
  }
  // The method must be set by now, since the speed rules leave vector materials unchanged.
  NormSpeed(o);
  IsUnidir = 0;
  NPasses = 0;
  ZClrnce = DEFAULT_Z_CLEARANCE;
  AmpRaster = 0;
  SelTones0 = SelTones1 = 0;
  Halftone.Init(HT_PRESET_NEW_RECORD);
  SetDefaultVecParams();
  // Leaves a vector material without tables, as Check requires.
  if (MtMode == MT_VECTOR) return;
  if (laser)
    SetLaserCurves(o.LaserType == 1, 3500, 6500, 2500, 3000);
  else
    SetImpactCurve(o.Pwr);
}

// Any class other than 1 or 2 gets 3200 and 5800. The turbo flag lowers the top amplitude of
// classes 1 and 2, so IsTurbo must be set before the call.
void TMaterial::SetImpactCurve(int pwr) {
  int32_t a1 = 3200, amax = 5800;
  if (pwr == 1) {
    a1 = 3000;
    amax = IsTurbo ? 5800 : 6200;
  } else if (pwr == 2) {
    a1 = 2000;
    amax = IsTurbo ? 3800 : 4200;
  }
  SetThreeNodes(AC_A, IMPACT_LEVEL0_AMP, a1, amax);
}

void TMaterial::SetLaserCurves(bool diode, int a1, int amax, int p1, int pmax) {
  // Without an exposure table, MaterialKind reports a diode material. The old nodes stay in the
  // array, but a count of 0 puts them out of use; a1 and amax are ignored.
  if (diode) {
    AC_A.DropTable();
    AC_A.NAmpNodes = 0;
    AC_A.SetP_A1 = AC_A.SetP_Amax = 0;
  } else {
    SetThreeNodes(AC_A, 0, a1, amax);
  }
  SetThreeNodes(AC_P, 0, p1, pmax);
}

// VecA and VecP are both set whatever the machine; GetVecAPField picks the one that applies.
void TMaterial::SetDefaultVecParams() {
  VecZClrnce = IsLaserEngrave() ? (IsLaserDiode() ? 4000 : 4400) : 450;
  VecCpStep = 100;
  VecA = 6000;
  VecP = 1200;
  VecFeed = 10000;
  VecOverride = 100;
  FastFeed = 0;
  Color = 0;
}

bool SetCurveFromPacked(TAmpCurve& curve, std::span<const uint16_t> packed) {
  if (packed.empty()) return false;
  const size_t count = packed[0];
  // Each pair takes two words after the count, so a count of 3 needs at least 7 words. The limit
  // of 16 also keeps the node index inside AmpNodes.
  if (count > MAX_AMP_NODES || packed.size() < 1 + 2 * count) return false;
  int nodes = 0;
  for (size_t k = 0; k < count; ++k) {
    const uint16_t word = packed[1 + 2 * k];
    const int32_t level = word & ~PACKED_BEND_BIT;
    const int32_t value = packed[2 + 2 * k];
    if (level >= LEVELS || value > gAmpScale.RawMax) return false;
    // Example: 4, then (0, 1500), (1, 3000), (0x8080, 5000), (255, 6200) gives three nodes, with
    // the bend (128, 5000) stored in node 1.
    if (word & PACKED_BEND_BIT) {
      // A bend point belongs to the node before it; a list cannot start with one.
      if (nodes == 0) return false;
      TAmpNode& prev = curve.AmpNodes[static_cast<size_t>(nodes) - 1];
      prev.BendLevel = level;
      prev.BendValue = value;
    } else {
      curve.AmpNodes[static_cast<size_t>(nodes++)] = {level, value, 0, 0};
    }
  }
  // Bend pairs do not count as nodes, so this can be less than the packed count.
  curve.NAmpNodes = nodes;
  curve.MakeTable();
  curve.BuildTable(true);
  return true;
}

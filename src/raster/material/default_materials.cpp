/*
 * Builds lists of ready materials by starting each from SetDefaultMaterial and overriding what its
 * recipe needs. MakeDefaultMaterials chooses the list from the table number, the machine kind in
 * use and the laser type. Curves are set in two ways: SetDefaultBounds rescales the nodes already
 * there between new bounds, while SetCurve replaces the nodes and takes the bounds from them.
 * Where a recipe uses both, or SetLaserCurves before SetCurve, the later call decides the curve.
 */
#include "raster/material/default_materials.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/raster_step_text.h"
#include "common/frame/main_frame.h"
#include "raster/material/material_step.h"

namespace {

constexpr int IMPACT_FREQ = 3000;  // 300.0 Hz
constexpr int IMPACT_PASSES = 2;
constexpr int DEFAULT_CLEARANCE = 350;
constexpr int IMPACT_LEVEL0 = 1500;
constexpr int AMPLITUDE_STEP = 5600;
constexpr uint32_t PREDEFINED_RED = 0xFFFF0000;
constexpr const char* COMBINED_STEP_TEXT = "0.300A";

struct TNode {
  int Level, Value, BendLevel, BendValue;
};

// A curve of the nodes given, built with its bounds.
void SetCurve(TAmpCurve& c, std::initializer_list<TNode> nodes) {
  c.NAmpNodes = 0;
  c.AmpNodes = {};
  for (const TNode& n : nodes)
    c.AmpNodes[static_cast<size_t>(c.NAmpNodes++)] = {n.Level, n.Value, n.BendLevel, n.BendValue};
  c.MakeTable();
  c.BuildTable(true);
}

// Curve values are written for a top value of 4500 and stretched to c: with c = 6200, 3400 becomes
// 4684 and 3744 becomes 5158; with c = 4500 they stay as they are.
int Scaled(double v, int c) { return static_cast<int>(std::lround(v * c / 4500.0)); }

// The curved impact curve of the power class.
void SetCurvedImpact(TMaterial& m, int pwr) {
  // Any class other than 0 and 1 takes the last values. Levels 1 to 175 become a straight line,
  // and 175 to 255 a parabola through the bend at 226.
  const int s = pwr == 0 ? 3200 : pwr == 1 ? 3000 : 2000;
  const int c = pwr == 0 ? 6200 : pwr == 1 ? 5400 : 4500;
  SetCurve(m.AC_A, {{0, IMPACT_LEVEL0, 0, 0},
                    {1, s, 0, 0},
                    {175, Scaled(3400, c), 226, Scaled(3744, c)},
                    {255, c, 0, 0}});
}

TMaterial NewRaster(const char* name, const TOptions& o) {
  TMaterial m;
  m.SetDefaultMaterial(false, o);
  m.SetName(name);
  return m;
}

std::vector<TMaterial> ImpactRaster(const TOptions& o) {
  std::vector<TMaterial> list;
  TMaterial m = NewRaster("Dot mode curved", o);
  m.QuantizeSpeed(IMPACT_FREQ, o);
  SetCurvedImpact(m, o.Pwr);
  list.push_back(std::move(m));

  m = NewRaster("Dot mode", o);
  m.QuantizeSpeed(IMPACT_FREQ, o);
  SetDefaultBounds(m, o.Pwr);
  list.push_back(std::move(m));

  m = NewRaster("Dot mode, fast/turbo", o);
  // Must be set before SetDefaultBounds, which reads it. The curve and bounds set there are then
  // replaced by SetCurvedImpact, so the clearance is what remains of that call.
  m.IsTurbo = 1;
  SetDefaultBounds(m, o.Pwr);
  m.NormSpeed(o);
  SetCurvedImpact(m, o.Pwr);
  list.push_back(std::move(m));

  m = NewRaster("Amplitude", o);
  m.MtMode = MT_AMPLITUDE;
  m.CpStep = AMPLITUDE_STEP;
  m.NormSpeed(o);
  m.QuantizeSpeed(IMPACT_FREQ, o);
  SetCurvedImpact(m, o.Pwr);
  list.push_back(std::move(m));

  const int i = FindStepIndex(COMBINED_STEP_TEXT);
  // When the step list has no such step, the combined material is left out and the list is one
  // shorter.
  if (i >= 0) {
    const TRasterStep s = gMainFrame->GetRasterSteps()[static_cast<size_t>(i)];
    m = NewRaster("Combined, step 0.300A", o);
    SetCombMode(m, s.Multiplier, s.Steps, o);
    SetDefaultBounds(m, o.Pwr);
    m.ZClrnce = DEFAULT_CLEARANCE;
    list.push_back(std::move(m));
  }
  // Done last so that it holds for every material, whatever its recipe set.
  for (TMaterial& r : list) r.NPasses = IMPACT_PASSES;
  return list;
}

struct TLaserEntry {
  const char* Name;
  int A1, Amax, P1, Pmax;
  int Step;
  int Feed;  // 0: the default feed
};

TMaterial Laser(const TLaserEntry& e, bool diode, const TOptions& o) {
  TMaterial m = NewRaster(e.Name, o);
  m.SetLaserCurves(diode, e.A1, e.Amax, e.P1, e.Pmax);
  m.CpStep = e.Step;
  // With a Feed of 0 the feed from SetDefaultMaterial stays.
  if (e.Feed > 0) m.SetFeed(e.Feed, o);
  m.NormSpeed(o);
  return m;
}

std::vector<TMaterial> DiodeRaster(const TOptions& o) {
  TMaterial a = Laser({"Dot mode curved, step 0.275, 30W", 0, 0, 2500, 7500, 4400, 12000}, true, o);
  // Replaces the power curve that SetLaserCurves made, keeping the same end values. The bend pulls
  // the middle down: level 120 gets 4200 here, while the straight segment of the next material
  // gives 2500 + 3000 * 119 / 174 = 4551.
  SetCurve(a.AC_P, {{0, 0, 0, 0}, {1, 2500, 120, 4200}, {175, 5500, 0, 0}, {255, 7500, 0, 0}});
  TMaterial b = Laser({"Dot mode, step 0.275, 30W", 0, 0, 2500, 7500, 4400, 12000}, true, o);
  SetCurve(b.AC_P, {{0, 0, 0, 0}, {1, 2500, 0, 0}, {175, 5500, 0, 0}, {255, 7500, 0, 0}});
  TMaterial c = Laser({"Dot mode curved, step 0.275, 20W", 0, 0, 2500, 7000, 4400, 9000}, true, o);
  SetCurve(c.AC_P, {{0, 0, 0, 0}, {1, 2500, 120, 4030}, {175, 5200, 0, 0}, {255, 7000, 0, 0}});
  std::vector<TMaterial> list;
  list.push_back(std::move(a));
  list.push_back(std::move(b));
  list.push_back(std::move(c));
  return list;
}

std::vector<TMaterial> Co2Raster(const TOptions& o) {
  // A machine slower than 16000 gets its own top speed instead.
  const int v275 = std::min(o.GetMaxSpeed(), 16000);
  const TLaserEntry entries[] = {
      {"Dot mode, step 0.225", 4000, 8000, 2500, 4500, 3600, 0},
      {"Dot mode, step 0.275", 4000, 8000, 3500, 5500, 4400, v275},
      {"Dot mode, step 0.200, v18000", 3500, 6500, 2500, 3000, 3200, 18000},
      {"Dot mode, step 0.200, v24000", 3500, 6500, 3000, 4000, 3200, 24000},
      {"Dot mode, step 0.150", 3500, 6500, 2400, 2700, 2400, 0},
  };
  std::vector<TMaterial> list;
  for (const TLaserEntry& e : entries) list.push_back(Laser(e, false, o));
  return list;
}

TMaterial NewVector(const char* name, const TOptions& o) {
  TMaterial m;
  m.SetDefaultMaterial(true, o);
  m.SetName(name);
  return m;
}

std::vector<TMaterial> VectorList(const TOptions& o) {
  std::vector<TMaterial> list;
  if (!IsLaserEngrave()) {
    list.push_back(NewVector("Impact engraving", o));
    return list;
  }
  list.push_back(NewVector("Laser engraving", o));
  TMaterial cut = NewVector("Laser cutting", o);
  cut.VecP = o.LaserType == 1 ? 8000 : 5000;
  // Relative to the default clearance, unlike the power and feed, which are fixed values.
  cut.VecZClrnce -= 1000;
  cut.VecFeed = 2000;
  cut.Color = PREDEFINED_RED;
  list.push_back(std::move(cut));
  return list;
}

}  // namespace

void SetDefaultBounds(TMaterial& m, int pwr) {
  m.ZClrnce = DEFAULT_CLEARANCE;
  // Has to precede BuildTable, which copies node 0 into entry 0. The other nodes keep their
  // values; only the table is fitted to the new bounds.
  m.AC_A.AmpNodes[0].Value = IsLaserEngrave() ? 0 : IMPACT_LEVEL0;
  int a1 = 3200, amax = 5800;
  switch (m.MtMode) {
    case MT_AMPLITUDE:
      a1 = pwr == 1 ? 3000 : pwr == 2 ? 2000 : 2800;
      amax = pwr == 1 ? 6200 : pwr == 2 ? 4200 : 6000;
      break;
    case MT_COMBINED:
      a1 = pwr == 1 ? 2400 : pwr == 2 ? 2000 : 2800;
      amax = pwr == 1 ? 4200 : pwr == 2 ? 4200 : 5500;
      break;
    default:
      a1 = pwr == 1 ? 3000 : pwr == 2 ? 2000 : 3200;
      // Turbo lowers the upper bound in classes 1 and 2 only; any other class has 5800 either way.
      amax = pwr == 1 ? (m.IsTurbo ? 5800 : 6200) : pwr == 2 ? (m.IsTurbo ? 3800 : 4200) : 5800;
      break;
  }
  m.AC_A.SetP_A1 = a1;
  m.AC_A.SetP_Amax = amax;
  m.AC_A.BuildTable(false);
}

// Any table number but 1 gives the raster list. The machine kind comes from IsLaserEngrave, not
// from o, which supplies just the laser type.
std::vector<TMaterial> MakeDefaultMaterials(int table, const TOptions& o) {
  if (table == 1) return VectorList(o);
  if (!IsLaserEngrave()) return ImpactRaster(o);
  return o.LaserType == 1 ? DiodeRaster(o) : Co2Raster(o);
}

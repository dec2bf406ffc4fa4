#include "materials/legend/legend_values.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <string>

#include "common/frame/number_stepping.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/raster_step_text.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "materials/legend/legend_state.h"
#include "raster/material/material.h"
#include "surface/relief/relief.h"

namespace {

constexpr int kLegendStrHq = 313;

// The current layer's material; a blank one without a current layer.
const TMaterial& LegendMaterial() {
  static const TMaterial kNone;
  if (!gLayers) return kNone;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() ? l.Material : kNone;
}

// The pass mark of a material: two passes make the high-quality mark.
std::string LegendPassMark(const TMaterial& m) {
  switch (m.NPasses) {
    case 2: return LoadStr(kLegendStrHq);
    case 3: return "x3";
    case 4: return "x4";
    default: return {};
  }
}

bool IsLegendCombStep(int field, const TMaterial& m) {
  return field == LEG_STEP && !IsSurfMode() && m.MtMode == MT_COMBINED;
}

// A curve's table entry in displayed units; 0 for a curve without a table.
double LegendCurveValue(const TAmpCurve& c, int level) {
  if (!c.HasTable()) return 0;
  return static_cast<double>((*c.Table)[static_cast<size_t>(level)]) / gAmpScale.Scale;
}

// A job holds the machine: the work thread or the remote-keyboard thread runs, or the resume
// dialog is open.
bool IsLegendJobBusy() { return IsWorkThreadBusy(true, false) || IsWorkRunning(true); }

// While a job is busy the relief scan's pass moves its step factor's cells at a time, so the step
// it works at is the grid's step times that factor (whose sign is the serpentine's direction).
// The machine thread changes the factor under the work lock.
double LegendSurfStepMm() {
  const double step = XOptions.ScanOpt.SurfStepS;
  if (!IsLegendJobBusy()) return step;
  std::lock_guard lock(gWorkThread.WorkLock);
  return step * std::abs(gRelief.StepX);
}

double LegendStepMm(const TMaterial& m) {
  if (IsSurfMode()) return LegendSurfStepMm();
  const int mult = m.MtMode == MT_COMBINED ? m.CombM : 1;
  return static_cast<double>(m.CpStep) * mult / 16000.0;
}

// The label, then the value in the field's format; the step of a combined-method material
// with its multiplier's letter instead.
std::string LegendFieldText(const TLegendField& f, double value, const TMaterial& m) {
  if (IsLegendCombStep(f.Type, m)) return f.Label + FormatStepText(m.CpStep, m.CombM);
  if (f.Numeric) return f.Format.empty() ? f.Label : f.Label + FormatEditNumber(value, f.Format);
  if (f.Type == LEG_COARSE) return std::string(1, '+');
  if (f.Type == LEG_PASSES) return LegendPassMark(m);
  return f.Label;
}

}  // namespace

void FormatInfoField(double value, int field, bool force) {
  if (field < 0 || field >= LEGEND_FIELDS) return;
  TLegendField& f = gLegend.Fields[static_cast<size_t>(field)];
  const TMaterial& m = LegendMaterial();
  if (f.Numeric || IsLegendCombStep(field, m)) f.Value = value;
  std::string text = LegendFieldText(f, value, m);
  if (text == f.Text && !force) return;
  f.Text = std::move(text);
  DrawLegendField(field);
}

void CollectLegendValues(bool force) {
  const TMaterial& m = LegendMaterial();
  std::array<double, LEGEND_FIELDS> v{};
  v[LEG_F] = m.F / 10.0;
  v[LEG_A1] = LegendCurveValue(m.AC_A, 0);
  v[LEG_A2] = LegendCurveValue(m.AC_A, 1);
  v[LEG_AMAX] = LegendCurveValue(m.AC_A, 255);
  v[LEG_P2] = LegendCurveValue(m.AC_P, 1);
  v[LEG_PMAX] = LegendCurveValue(m.AC_P, 255);
  v[LEG_ZOOM] = XOptions.ZoomNormal == 0 ? 100 : XOptions.ZoomNormal;
  v[LEG_STEP] = LegendStepMm(m);
  v[LEG_CLEAR] = m.ZClrnce / 1000.0;
  for (int n = 0; n < LEGEND_FIELDS; ++n) FormatInfoField(v[static_cast<size_t>(n)], n, force);
}

void RefreshLegendValues() {
  if (IsLegendShown()) CollectLegendValues(false);
}

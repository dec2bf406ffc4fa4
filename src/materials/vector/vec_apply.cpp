#include "materials/vector/vec_apply.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/math/geometry.h"
#include "common/math/rounding.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "document/seams/panel_services.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "materials/vector/vec_layer.h"
#include "raster/material/material_marks.h"
#include "work/monitor/mill_work_time.h"

namespace {

constexpr uint32_t VEC_APPLY_LAYERS_ROWS = 0x300;

// How one control's value is read, stepped, checked and stored.
struct TVecFieldRule {
  int32_t TMaterial::*Field = nullptr;
  uint32_t DiffBit = 0;  // MTD_VEC_*
  uint32_t ShowBit = 0;  // VSV_*
  double Scale = 1;      // raw units per shown unit
  int64_t Min = 0, Max = 0;
  // A spin step adds the delta (µm); else its sign moves the value to the next grid point.
  bool AddsDelta = false;
  double Step = 1, CtrlStep = 1;
  // The difference mark follows every entered value, even one equal to the stored value.
  bool MarksAlways = false;
};

std::optional<TVecFieldRule> VecApplyRule(int ctrlId, bool laser) {
  switch (ctrlId) {
    case VC_CLRNCE:
      return TVecFieldRule{.Field = &TMaterial::VecZClrnce,
                           .DiffBit = MTD_VEC_CLEARANCE,
                           .ShowBit = VSV_CLRNCE,
                           .Scale = 1000,
                           .Min = 0,
                           .Max = laser ? 99000 : 6000,
                           .AddsDelta = true};
    case VC_STEP:
      return TVecFieldRule{.Field = &TMaterial::VecCpStep,
                           .DiffBit = MTD_VEC_STEP,
                           .ShowBit = VSV_STEP,
                           .Scale = 1000,
                           .Min = 5,
                           .Max = 2000,
                           .AddsDelta = true};
    case VC_AP:
      return TVecFieldRule{.Field = laser ? &TMaterial::VecP : &TMaterial::VecA,
                           .DiffBit = MTD_VEC_AP,
                           .ShowBit = VSV_AP,
                           .Scale = static_cast<double>(gAmpScale.Scale),
                           .Min = gAmpScale.RawMin,
                           .Max = gAmpScale.RawMax,
                           .Step = static_cast<double>(gAmpScale.SnapStep),
                           .CtrlStep = static_cast<double>(gAmpScale.PanelStep)};
    case VC_FEED:
      return TVecFieldRule{.Field = &TMaterial::VecFeed,
                           .DiffBit = MTD_VEC_FEED,
                           .ShowBit = VSV_FEED,
                           .Scale = 1000,
                           .Min = 50,
                           .Max = 200000,
                           .Step = 1000,
                           .CtrlStep = 100,
                           .MarksAlways = true};
    case VC_OVERRIDE:
      return TVecFieldRule{.Field = &TMaterial::VecOverride,
                           .DiffBit = MTD_VEC_OVERRIDE,
                           .ShowBit = VSV_OVERRIDE,
                           .Scale = 1,
                           .Min = 5,
                           .Max = 400,
                           .Step = 1,
                           .CtrlStep = 10,
                           .MarksAlways = true};
    default: return std::nullopt;
  }
}

// The value given, or the one number the text starts with; none for anything else, infinities
// and NaN included.
std::optional<double> VecApplyInput(int direct, double value, const TApplyInput& in) {
  if (direct == 0 && std::sscanf(in.Text.c_str(), "%lg", &value) != 1) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The raw value to store, or none when it is refused.
std::optional<int32_t> VecApplyRaw(const TVecFieldRule& r, double value, int delta, bool ctrl) {
  const int raw = RoundToInt(value * r.Scale);
  if (delta == 0) {
    if (raw < r.Min || raw > r.Max) return std::nullopt;
    return raw;
  }
  int64_t moved = 0;
  if (r.AddsDelta) {
    moved = static_cast<int64_t>(raw) + delta;
  } else {
    // The spin reports a negative delta for its up arrow.
    moved = RoundToInt(SnapToGrid(r.CtrlStep, ctrl, delta < 0, raw, r.Step));
  }
  return static_cast<int32_t>(std::clamp(moved, r.Min, r.Max));
}

// The entry of the active table the layer's material came from; null for none.
const TMaterial* VecApplyEntry(int index) {
  TMaterialSet& s = MaterialTables().Set(-1);
  return index >= 0 && index < s.Count ? &s.Materials[static_cast<size_t>(index)] : nullptr;
}

void VecApplyMark(uint32_t bit, bool differs) {
  uint32_t& mask = MaterialTables().MtDiffMask;
  mask = differs ? (mask | bit) : (mask & ~bit);
}

}  // namespace

void ApplyVecValue(int ctrlId, int direct, int delta, double value, const TApplyInput& in) {
  TLayer* l = VecMaterialLayer();
  if (!l) return;
  const int index = l->MaterialIndex;
  const bool laser = IsLaserEngrave();
  if (const std::optional<TVecFieldRule> rule = VecApplyRule(ctrlId, laser)) {
    std::lock_guard lock(gWorkThread.WorkLock);
    const std::optional<double> input = VecApplyInput(direct, value, in);
    const std::optional<int32_t> raw =
        input ? VecApplyRaw(*rule, *input, delta, in.Ctrl) : std::nullopt;
    if (raw) {
      int32_t& stored = l->Material.*(rule->Field);
      const TMaterial* entry = VecApplyEntry(index);
      if (rule->MarksAlways && entry) VecApplyMark(rule->DiffBit, *raw != entry->*(rule->Field));
      if (*raw != stored) {
        stored = *raw;
        if (!rule->MarksAlways && entry) VecApplyMark(rule->DiffBit, *raw != entry->*(rule->Field));
        // A new feed or override changes the time the toolpath still takes.
        if (ctrlId == VC_FEED || ctrlId == VC_OVERRIDE) FindMillWorkTime(false);
        MaterialTables().SetMtModified(1);
        // A running job takes the new intensity through its change mask.
        if (ctrlId == VC_AP && IsWorkRunning(true)) OrChangeFlags(laser ? MTH_TONES1 : MTH_TONES0);
      }
    }
    // A refused value is shown as stored again.
    PanelServices().UpdateToolDlgs(PANEL_TONES_VEC, rule->ShowBit);
  }
  if (index >= 0) PanelServices().UpdateToolDlgs(PANEL_LAYERS, VEC_APPLY_LAYERS_ROWS);
}

/*
 * Turns one click of a spin button into a new value and hands it to ApplyToLayer or StepFrequency.
 * Each step is computed from a copy of the current layer's material taken under the work lock, so
 * the arithmetic runs without holding it. Curve values are stepped in raw units and scaled
 * afterwards; step and clearance are clamped here before they are applied.
 */
#include "materials/tones/tones_spin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "common/math/geometry.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"
#include "raster/material/material_step.h"

namespace {

constexpr int SPIN_FEED_STEP = 200;
// The feed spin steps the frequency until the feed shows a change, at most this often.
constexpr int SPIN_FEED_TRIES = 64;
constexpr double SPIN_MIN_STEP_MM = 0.01;
constexpr double SPIN_MAX_STEP_MM = 0.8;
constexpr double SPIN_CLRNCE_STEP_MM = 0.01;
constexpr double SPIN_MAX_CLRNCE_MM = 6;

// A copy of the current layer's material, taken under the work lock.
TMaterial SpinMaterial() {
  // gLayers is used unchecked; SpinTonesValue tests it before a spin gets here.
  TMaterial m;
  std::lock_guard lock(gWorkThread.WorkLock);
  CopyMaterial(m, gLayers->GetLyr(gLayers->CurSlot).Material);
  return m;
}

void SpinCurve(int curve, bool up, bool ctrl) {
  const TMaterial m = SpinMaterial();
  const TAmpCurve& c = curve == 1 ? m.AC_P : m.AC_A;
  // A curve without a table has no value at the level to step from, so the click does nothing.
  if (!c.HasTable()) return;
  const int level = gTonesState.CurToneLevel;
  const int raw = SpinCurveRaw((*c.Table)[static_cast<size_t>(level)], level, up, ctrl);
  ApplyToLayer(curve == 1 ? TC_POWER : TC_AMP, 1, 0,
               static_cast<double>(raw) / std::max(gAmpScale.Scale, 1));
}

void SpinFeed(bool up, bool ctrl) {
  const TMaterial m = SpinMaterial();
  if (ctrl) {
    ApplyToLayer(TC_FEED, 1, 0, SpinFeedCoarse(m.V, up));
    return;
  }
  int f = m.F;
  for (int i = 0; i < SPIN_FEED_TRIES; ++i) {
    // Each try really changes the layer, in F's unit of 0.1 Hz. One frequency step may be too
    // small to move the feed V, so the material is read back and the loop goes on until V differs.
    StepFrequency(f / 10.0, false, !up);
    const TMaterial now = SpinMaterial();
    // A frequency at the end of its range moves no more.
    if (now.V != m.V || now.F == f) return;
    f = now.F;
  }
}

}  // namespace

int SpinCurveRaw(int raw, int level, bool up, bool ctrl) {
  // At level 0 the range has a gap between 0 and RawMin: up from 0 jumps to RawMin, and down from
  // RawMin drops to 0. Without these two cases the clamp below would hold the value at RawMin.
  if (level == 0 && up && raw == 0) return gAmpScale.RawMin;
  if (level == 0 && !up && (raw == 0 || raw == gAmpScale.RawMin)) return 0;
  const double snapped = SnapToGrid(gAmpScale.PanelStep, !ctrl, up, raw, gAmpScale.SnapStep);
  const int r = static_cast<int>(std::lround(snapped));
  if (level == 0 && r == 0) return 0;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. Levels other than 0 cannot go below RawMin.
  return std::clamp(r, gAmpScale.RawMin, std::max(gAmpScale.RawMin, gAmpScale.RawMax));
}

int SpinFeedCoarse(int feed, bool up) {
  const int dir = up ? 1 : -1;
  // Going up from 450 gives 650, cut to 600, which is 150 away and stays. Going up from 550 gives
  // 750, also cut to 600, but that is only 50 away, so the next line makes it 800.
  int v = (feed + dir * SPIN_FEED_STEP) / SPIN_FEED_STEP * SPIN_FEED_STEP;
  if (std::abs(v - feed) < SPIN_FEED_STEP / 2) v += dir * SPIN_FEED_STEP;
  return v;
}

void SpinTonesValue(int spinId, bool up, bool ctrl) {
  if (!gLayers) return;
  switch (spinId) {
    case TS_LEVEL: {
      TApplyInput in;
      in.Ctrl = ctrl;
      ApplyToLayer(TC_LEVEL, 1, up ? -1 : 1, gTonesState.CurToneLevel + 1, in);
      return;
    }
    case TS_AMP: return SpinCurve(0, up, ctrl);
    case TS_POWER: return SpinCurve(1, up, ctrl);
    case TS_STEP: {
      // CpStep counts 1/16000 mm, so both the unit and the step are divided by 16000 to get mm.
      const double unit = GetYStepUnit() / 16000.0;
      const double mm = SpinMaterial().CpStep / 16000.0 + (up ? unit : -unit);
      ApplyToLayer(TC_STEP, 1, 0, std::clamp(mm, SPIN_MIN_STEP_MM, SPIN_MAX_STEP_MM));
      return;
    }
    case TS_FREQ: StepFrequency(SpinMaterial().F / 10.0, false, !up); return;
    case TS_FEED: return SpinFeed(up, ctrl);
    case TS_CLRNCE: {
      const double mm =
          SpinMaterial().ZClrnce / 1000.0 + (up ? SPIN_CLRNCE_STEP_MM : -SPIN_CLRNCE_STEP_MM);
      ApplyToLayer(TC_CLRNCE, 1, 0, std::clamp(mm, 0.0, SPIN_MAX_CLRNCE_MM));
      return;
    }
    default: return;
  }
}

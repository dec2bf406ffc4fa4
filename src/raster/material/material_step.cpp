/*
 * Keeps a material's raster step on the motor grid and its speeds in line with that step. The unit
 * functions derive the grid from the axis step length and the tool's divider shift; fitting a
 * material rounds its step to the grid, or looks it up in the main frame's list, and then has the
 * speeds worked out again. Switching to the combined method sets the step and method before asking
 * for the speed limits, which are computed from both.
 */
#include "raster/material/material_step.h"

#include <algorithm>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/units/raster_step_text.h"
#include "common/units/step_units.h"

namespace {

constexpr int MIN_CP_STEP = 160;
constexpr int MAX_CP_STEP = 12800;
constexpr int UNLISTED_COMB_STEP = 2400;
constexpr int UNLISTED_COMB_M = 2;
constexpr int COMB_FEED = 9000;

}  // namespace

namespace {

int AxisStepUnit(int axis) {
  // Holding the shift within 31 lets a 32-bit step length widen in 64 bits without overflow before
  // the result is clamped.
  const int s = std::clamp(gToolShiftDiff[static_cast<size_t>(axis)], -31, 31);
  const int64_t unit = int64_t{GetAxisStepLen(axis)};
  const int64_t shifted = s >= 0 ? unit << s : unit >> -s;
  return static_cast<int>(std::clamp<int64_t>(shifted, 1, INT32_MAX));
}

}  // namespace

int GetXStepUnit() { return AxisStepUnit(AXIS_X); }

int GetYStepUnit() { return AxisStepUnit(AXIS_Y); }

int RoundCpStep(int step, int unit) {
  if (step < MIN_CP_STEP) return MIN_CP_STEP;
  if (step > MAX_CP_STEP) return MAX_CP_STEP;
  if (unit < 1) return step;
  // With unit 64 and step 250, c is 192 and up is 256, so 256 wins by 6 against 58; step 224 lies
  // 32 from both and gives 192.
  const int c = std::max(unit, step / unit * unit);
  const int up = c + unit;
  return std::abs(up - step) < std::abs(step - c) ? up : c;
}

bool FixMaterialStep(TMaterial& m, int unit, const TOptions& o) {
  if (m.MtMode == MT_VECTOR) return false;
  const int32_t oldStep = m.CpStep;
  if (m.MtMode == MT_COMBINED) {
    const int i = FindStepIndex(FormatStepText(m.CpStep, m.CombM));
    const std::vector<TRasterStep> steps =
        gMainFrame ? gMainFrame->GetRasterSteps() : std::vector<TRasterStep>{};
    if (i >= 0 && i < static_cast<int>(steps.size())) {
      m.CpStep = steps[static_cast<size_t>(i)].Steps;
      m.CombM = steps[static_cast<size_t>(i)].Multiplier;
    } else {
      m.CpStep = UNLISTED_COMB_STEP;
      m.CombM = UNLISTED_COMB_M;
    }
  } else {
    m.CpStep = RoundCpStep(m.CpStep, unit);
  }
  if (m.CpStep == oldStep) return false;
  m.NormSpeed(o);
  return true;
}

void SetCombMode(TMaterial& m, int mult, int step, const TOptions& o) {
  m.CpStep = step;
  m.MtMode = MT_COMBINED;
  m.CombM = mult;
  m.CombC = mult == 2 ? 80 : 39;
  m.Halftone.Init(mult == 2 ? HT_PRESET_COMBINED_RASTER : HT_PRESET_DEFAULT_RASTER);
  const int f = std::min(m.GetMaxFreq(&o), FeedToFreq(COMB_FEED, step));
  m.QuantizeSpeed(f, o);
}

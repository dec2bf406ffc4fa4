#include "raster/material/material_speed.h"

#include <algorithm>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "common/motion/timer_periods.h"

namespace {

constexpr int MIN_SET_FEED = 150;
constexpr int IMPACT_MAX_FREQ = 8010;
constexpr int COMBINED_MAX_FREQ = 20000;
constexpr int DEFAULT_FOPT_THRESHOLD = 4000;
// The highest feed of the combined method on an impact head, whatever the options say.
constexpr int COMBINED_MAX_FEED = 10801;
constexpr int QUANTIZE_PERIODS = 1500;


// The engraving tool's X divider runs the motor at a multiple of the configured step: X step
// lengths and the frequencies derived from them widen by its shift. The difference is never
// negative once the work dividers are limited to HStep; a negative one narrows instead of
// wrapping the shift count.
int ShiftByTool(int v) {
  const int s = std::clamp(gToolShiftDiff[AXIS_X], -31, 31);
  return ClampToInt(s >= 0 ? int64_t{v} << s : int64_t{v} >> -s);
}

// The X step of the record: StepX after its divider code.
int OptionsXStep(const TOptions& o) { return o.StepX >> GetAxisNibble(o.HStep, AXIS_X); }

float MainClock() { return static_cast<float>(GetTimerClock(GetMainBoardIC())); }

// The frequency of one raster step per shortest X period of the main frame's board.
int PeriodLimitedFreq(const TMaterial& m, const TOptions& o) {
  return ShiftByTool(
      SpeedToTimerPeriod(GetMinTimerPeriod(GetMainBoardIC()), m.CpStep, OptionsXStep(o)));
}

}  // namespace

int SnapToFopt(int freq, const TMaterial& m, const TOptions& o) {
  if (m.MtMode == MT_COMBINED) return freq;
  const int count = std::clamp(o.FoptCount, 0, MAX_FOPT);
  int start = 0;
  if (!m.IsTurbo) {
    while (start < count && o.Fopt[static_cast<size_t>(start)] > o.FoptThreshold) ++start;
    if (start == count) start = 0;
  }
  for (int i = start; i < count; ++i) {
    const int listed = o.Fopt[static_cast<size_t>(i)];
    if (int64_t{listed} - freq < 2) return listed;
  }
  return freq;
}

int TMaterial::GetMinFreq() const {
  const float longest = static_cast<float>(GetMaxTimerPeriod(GetMainBoardIC()));
  const float x = static_cast<float>(GetAxisStepLen(AXIS_X));
  return ShiftByTool(
      RoundFloatToInt(MainClock() * x * 10000.0f / (longest * static_cast<float>(CpStep))));
}

int TMaterial::GetMaxFreq(const TOptions* o) const {
  if (IsLaserEngrave()) {
    if (o) return PeriodLimitedFreq(*this, *o);
    const double shortestMs = GetMainBoardIC() == 1 ? 0.01 : 0.0375;
    return ShiftByTool(RoundToInt(1000.0 / shortestMs * 10.0));
  }
  int f = o ? std::min(o->FMax, IMPACT_MAX_FREQ) : IMPACT_MAX_FREQ;
  if (MtMode == MT_COMBINED) {
    f = COMBINED_MAX_FREQ;
  } else if (!IsTurbo) {
    if (!o) return DEFAULT_FOPT_THRESHOLD;
    f = o->FoptThreshold;
  }
  if (!o) return f;
  f = std::min(f, FeedToFreq(o->GetMaxSpeed(), CpStep));
  f = std::min(f, PeriodLimitedFreq(*this, *o));
  return SnapToFopt(f, *this, *o);
}

void TMaterial::QuantizeSpeed(int wanted, const TOptions& o) {
  if (MtMode == MT_VECTOR) return;
  const float c = MainClock();
  const float x = static_cast<float>(ShiftByTool(OptionsXStep(o)));
  const float step = static_cast<float>(CpStep);
  int vmax = o.GetMaxSpeed();
  if (!IsLaserEngrave() && MtMode == MT_COMBINED) vmax = COMBINED_MAX_FEED;
  const int fmax = GetMaxFreq(&o);
  wanted = std::min(wanted, fmax);
  const int first = RoundFloatToInt(c * x * 10000.0f / (static_cast<float>(wanted) * step));
  int feed = 0, freq = 0;
  for (int i = 0; i < QUANTIZE_PERIODS; ++i) {
    const float period = static_cast<float>(int64_t{first} + i);
    feed = period > 0 ? RoundFloatToInt(c * x * 60.0f / (period * 16.0f)) : 0;
    freq = RoundFloatToInt(c * x * 10000.0f / (period * step));
    if (int64_t{feed} <= int64_t{vmax} + 1 && int64_t{freq} <= int64_t{fmax} + 1) break;
  }
  V = feed;
  F = freq;
}

void TMaterial::SetFeed(int feed, const TOptions& o) {
  if (MtMode == MT_VECTOR) return;
  V = feed < MIN_SET_FEED ? MIN_SET_FEED : std::min(feed, o.GetMaxSpeed());
  F = FeedToFreq(V, CpStep);
}

bool TMaterial::ClampSpeed(const TOptions& o) {
  if (MtMode == MT_VECTOR) return false;
  int f = F, v = V;
  const int fmin = GetMinFreq();
  if (F < fmin) {
    f = fmin;
    v = FreqToFeed(f, CpStep);
  } else if (const int fmax = GetMaxFreq(&o); F > fmax) {
    f = fmax;
    v = FreqToFeed(f, CpStep);
  }
  const int vmax = o.GetMaxSpeed();
  if (v > vmax) {
    v = vmax;
    f = FeedToFreq(v, CpStep);
  }
  if (f == F && v == V) return false;
  NormSpeed(o);
  return true;
}

void TMaterial::NormSpeed(const TOptions& o) {
  if (MtMode == MT_VECTOR) return;
  if (IsLaserEngrave()) {
    V = std::min(V, o.GetMaxSpeed());
    F = FeedToFreq(V, CpStep);
    return;
  }
  QuantizeSpeed(GetMaxFreq(&o), o);
  F = SnapToFopt(F, *this, o);
  V = FreqToFeed(F, CpStep);
}

void TMaterial::ApplyFreqLimit(const TOptions& o) {
  if (MtMode == MT_VECTOR || IsLaserEngrave()) return;
  const int limit = IsTurbo ? o.FoptRefHigh : o.FoptRefLow;
  if (limit > 0 && limit < F) F = limit;
  V = FreqToFeed(F, CpStep);
}

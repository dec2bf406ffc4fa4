/*
 * Finds dot frequencies by comparing timer periods. FreqPeriodEdge walks to the end of a run of
 * equal periods, and the clamping and stepping functions both finish with it, so they return
 * either an edge of a class or a limit of the material's range.
 */
#include "materials/tones/freq_steps.h"

#include <algorithm>
#include <cmath>

#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "raster/material/material_step.h"

int FreqPeriod(int f, int cpStep, int xUnit) {
  if (f <= 0 || cpStep <= 0) return 0;
  return SpeedToTimerPeriod(f, cpStep, xUnit);
}

int FreqPeriodEdge(int f, int fMin, int fMax, int cpStep, int xUnit, bool downward) {
  const int p = FreqPeriod(f, cpStep, xUnit);
  if (downward) {
    while (f > fMin && FreqPeriod(f - 1, cpStep, xUnit) == p) --f;
    // Needed when f starts below fMin: the loop does not run then.
    return std::max(f, fMin);
  }
  while (f < fMax && FreqPeriod(f + 1, cpStep, xUnit) == p) ++f;
  return std::min(f, fMax);
}

int ClampFreqToMaterial(int f, const TMaterial& m) {
  // Raising hi to lo keeps the range valid, as std::clamp requires.
  const int lo = m.GetMinFreq(), hi = std::max(lo, m.GetMaxFreq(&XOptions));
  return FreqPeriodEdge(std::clamp(f, lo, hi), lo, hi, m.CpStep, GetXStepUnit(), false);
}

int NextFrequency(double hz, bool coarse, bool downward, const TMaterial& m) {
  const int lo = m.GetMinFreq(), hi = std::max(lo, m.GetMaxFreq(&XOptions));
  const int xUnit = GetXStepUnit();
  // Rounding keeps a product such as 122.9999 at 123.
  const int f = static_cast<int>(std::lround(hz * 10));
  const int dir = downward ? -1 : 1;
  const int p = FreqPeriod(f, m.CpStep, xUnit);
  // From 500.0 Hz, f is 5000 and a coarse step up tries 5100.
  int candidate = f + dir * (coarse ? 100 : 1);
  while (candidate >= lo && candidate <= hi && FreqPeriod(candidate, m.CpStep, xUnit) == p)
    candidate += dir;
  if (candidate > hi) return hi;
  if (candidate < lo) return lo;
  return FreqPeriodEdge(candidate, lo, hi, m.CpStep, xUnit, downward);
}

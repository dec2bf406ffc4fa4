/*
 * Turns a load into one of ten step numbers and builds the table of colours those steps index.
 * MakeSpindleLoadColors fills the table through HsvToRgba; SpindleLoadStep is plain arithmetic.
 */
#include "toolpath/spindle_load/spindle_load_colors.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"

namespace {

constexpr double kFirstHue = 160;
constexpr double kTopHue = 100;
constexpr double kHueStep = 11.11111111111111;
constexpr double kValue = 0.8;

}  // namespace

// The hue's 60-degree sector picks which channel holds v, p or a ramp: hue 160 at s 1, v 0.8 is
// sector 2, giving about (0, 0.8, 0.533).
TLoadRgba HsvToRgba(double alpha, double h, double s, double v) {
  const double e = h / 60;
  const double sector = std::floor(e);
  const double f = e - sector;
  const double p = (1 - s) * v;
  const double q = (1 - f * s) * v;
  const double t = (1 - (1 - f) * s) * v;
  switch (static_cast<int>(sector) % 6) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

TSpindleLoadColors MakeSpindleLoadColors(double alpha) {
  TSpindleLoadColors table;
  table[0] = HsvToRgba(alpha, kFirstHue, 1, kValue);
  // The hues are reached by repeated subtraction, as the scale has always been drawn.
  double hue = kTopHue;
  for (int i = 1; i < SPINDLE_LOAD_STEPS; ++i) {
    hue -= kHueStep;
    // Repeated subtraction can end a hair below zero, so the last hue is held at 0.
    table[static_cast<size_t>(i)] = HsvToRgba(alpha, std::max(hue, 0.0), 1, kValue);
  }
  return table;
}

int SpindleLoadStep(int load, int base, int full) {
  const int64_t span = static_cast<int64_t>(full) - base;
  if (span == 0) return 0;
  // With base 100 and full 200, load 105 gives 0.5 and so step 1; load 200 gives 10, clamped to 9.
  const int step = RoundToInt(static_cast<double>(static_cast<int64_t>(load) - base) *
                              SPINDLE_LOAD_STEPS / static_cast<double>(span));
  return std::clamp(step, 0, SPINDLE_LOAD_STEPS - 1);
}

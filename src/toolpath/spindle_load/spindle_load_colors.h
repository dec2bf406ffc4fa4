#pragma once
// The spindle-load scale: ten colour steps from green (the base load) through yellow to red
// (the full-scale load), and the step of a load on it.

#include <array>

struct TLoadRgba {
  double R = 0, G = 0, B = 0, A = 0;
  bool operator==(const TLoadRgba&) const = default;
};

constexpr int SPINDLE_LOAD_STEPS = 10;
using TSpindleLoadColors = std::array<TLoadRgba, SPINDLE_LOAD_STEPS>;

// The colour of hue h (degrees, 0..360), saturation s and value v (0..1), with the alpha given.
TLoadRgba HsvToRgba(double alpha, double h, double s, double v);
// Step 0 at hue 160, steps 1..9 from hue 100 down by 100 / 9 degrees each, at value 0.8 and
// full saturation.
TSpindleLoadColors MakeSpindleLoadColors(double alpha);
// The step of a load: round((load - base) × 10 / (full - base)), half away from zero, kept within
// 0..9; 0 when full equals base.
int SpindleLoadStep(int load, int base, int full);

/*
 * Computes the panel's cylinder measures from XOptions and the current layer's material, and
 * writes a typed diameter back to XOptions in millimetres.
 */
#include "views/panels/cyl_values.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "common/options/options_record.h"
#include "common/units/display_units.h"
#include "common/units/units.h"
#include "views/panels/panel_material.h"

namespace {

constexpr double CYL_MAX_STEPS_PER_CELL = 255.0;
constexpr double CYL_MM_PER_INCH = 25.4;

}  // namespace

double CylYStepMm(double diamMm, int stepsRound, double cellMm) {
  if (!(diamMm > 0) || stepsRound <= 0) return 0;
  const double radius = diamMm / 2.0;
  const double angle = 2.0 * std::numbers::pi / stepsRound;
  // With a 10 mm diameter and 100000 steps a turn, one step is about 0.000314 mm of arc. A 0.1 mm
  // cell would need 318 steps, so the cap of 255 leaves about 0.080 mm.
  const double steps = cellMm / (radius * angle);
  return radius * std::min(steps, CYL_MAX_STEPS_PER_CELL) * angle;
}

TCylValues CurrentCylValues() {
  const double cell = static_cast<double>(CurrentPanelMaterial().CpStep) / FINE_PER_MM;
  TCylValues v;
  v.Diameter = XOptions.CylDiam;
  v.Circumference = XOptions.CylDiam * std::numbers::pi;
  v.StepX = cell;
  v.StepY = CylYStepMm(XOptions.CylDiam, XOptions.YStepsRound, cell);
  return v;
}

std::string FormatCylLength(double mm) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3lf", MmToUnits(mm));
  return text;
}

bool ApplyCylDiameter(const std::string& text) {
  double value = 0;
  if (std::sscanf(text.c_str(), "%lg", &value) != 1) return false;
  const bool inches = XOptions.IsInches != 0;
  const double scale = inches ? CYL_MM_PER_INCH : 1.0;
  // The limits are converted to the typed unit, about 0.197 to 59.055 in inches. The negated test
  // also refuses a NaN.
  if (!(value >= CYL_DIAM_MIN_MM / scale && value <= CYL_DIAM_MAX_MM / scale)) return false;
  XOptions.CylDiam = value * scale;
  return true;
}

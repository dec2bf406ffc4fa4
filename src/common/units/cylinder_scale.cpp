/*
 * Turns a length into a count of rotary step arcs, and that count back into surface millimetres.
 * Both conversions divide by option values, so IsCylinderY must hold before either is called.
 */
#include "common/units/cylinder_scale.h"

#include <algorithm>
#include <numbers>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

namespace {

constexpr double MAX_CYL_FACTOR = 255.0;

double StepAngle() { return 2.0 * std::numbers::pi / XOptions.YStepsRound; }
double Radius() { return XOptions.CylDiam / 2.0; }

}  // namespace

bool IsCylinderY() {
  return gMainFrame && XOptions.IsCylMode && XOptions.YStepsRound > 0 && XOptions.CylDiam > 0;
}

double CylinderFactor(double lenMm) {
  // Below the cap CylinderSurfaceMm returns lenMm itself; above it, 255 arcs.
  return std::min(lenMm / (StepAngle() * Radius()), MAX_CYL_FACTOR);
}

double CylinderSurfaceMm(double lenMm) { return Radius() * CylinderFactor(lenMm) * StepAngle(); }

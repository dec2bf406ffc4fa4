// Lengths of the toolpath in steps, millimetres and on the machine, and the bounds of a drawing.

#include <algorithm>

#include "common/motion/step_dividers.h"
#include "common/units/cylinder_scale.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "toolpath/model/toolpath.h"

namespace {

// n / d rounded half away from zero; d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d) {
  const int64_t q = n / d;
  const int64_t r = n % d;
  // For -24 / 16, q is -1 and r is -8; twice 8 reaches 16, so the result steps out to -2.
  if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
  return q;
}

}  // namespace

// Length and Step both count sixteenths of a micrometre: 1000 micrometres is 16000, which a Step
// of 200 turns into 80 steps.
int TToolpath::LenToSteps(int64_t len, int slot) const {
  return static_cast<int>(RoundedQuotient(len, Step[slot]));
}

double TToolpath::SnapUnitsToMm(int64_t len, int slot) const {
  return ::StepsToMm(LenToSteps(len, slot), slot);
}

void TToolpath::StepsToMm(const int32_t reference[2], const int32_t view[2], int x, int y,
                          double& outX, double& outY, bool useView, bool machine) const {
  if (!machine) {
    outX = x * (Step[0] / 16.0) / 1000.0;
    outY = y * (Step[1] / 16.0) / 1000.0;
    return;
  }
  // Widened to 64 bits so that adding the view offset cannot overflow.
  int64_t mx = x, my = y;
  if (useView) {
    mx += view[0];
    my += view[1];
  }
  const double yStepMm = static_cast<double>(GetAxisStepLen(AXIS_Y)) / FINE_PER_MM;
  outX = static_cast<double>(mx - reference[0]) * GetAxisStepLen(AXIS_X) / FINE_PER_MM;
  // Y is taken from the reference, so a smaller my gives a larger outY.
  outY = static_cast<double>(reference[1] - my) *
         (IsCylinderY() ? CylinderSurfaceMm(yStepMm) : yStepMm);
}

// Reset leaves Min and Max at 0, so bounds grown from there include the origin even when the
// drawing lies to one side.
void TToolpath::ExtendBounds(int32_t x, int32_t y) {
  Min[0] = std::min(Min[0], x);
  Max[0] = std::max(Max[0], x);
  Min[1] = std::min(Min[1], y);
  Max[1] = std::max(Max[1], y);
}

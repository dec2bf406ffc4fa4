/*
 * Converts between millimetres, fine units and motor steps. Both step conversions first ask
 * whether the axis is Y on a cylinder: if so the step is a surface length from the cylinder scale,
 * otherwise the divided step length of the axis.
 */
#include "common/units/step_units.h"

#include "common/units/cylinder_scale.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/units/units.h"

namespace {

constexpr int DEFAULT_STEP_LEN[3] = {1600, 800, 400};

bool IsRotaryY(int axis) { return axis == AXIS_Y && IsCylinderY(); }

// Surface millimetres of one Y step on the cylinder.
double CylinderStepMm() {
  // The divided Y step length is the input here too, so StepY and its divider code still matter on
  // a cylinder.
  return CylinderSurfaceMm(static_cast<double>(GetAxisStepLen(AXIS_Y)) / FINE_PER_MM);
}

}  // namespace

int GetAxisStepLen(int axis) {
  if (axis < AXIS_X || axis > AXIS_Z) return 0;
  if (!gMainFrame) return DEFAULT_STEP_LEN[axis];
  const int step = axis == AXIS_X   ? XOptions.StepX
                   : axis == AXIS_Y ? XOptions.StepY
                                    : XOptions.StepZ;
  // A StepX of 1600 with divider code 2 gives 400.
  return step >> GetAxisNibble(XOptions.HStep, axis);
}

int MmToFineUnits(double mm) { return RoundToInt(mm * FINE_PER_MM); }

int MmToSteps(int axis, double mm) {
  if (IsRotaryY(axis)) {
    const double stepMm = CylinderStepMm();
    return stepMm > 0 ? RoundToInt(mm / stepMm) : 0;
  }
  const int step = GetAxisStepLen(axis);
  // 1 mm with a step of 400 gives 16000 / 400 = 40 steps; the test keeps a zero step out of the
  // division.
  return step > 0 ? RoundToInt(mm * FINE_PER_MM / step) : 0;
}

double StepsToMm(int steps, int axis) {
  if (IsRotaryY(axis)) return CylinderStepMm() * steps;
  return static_cast<double>(steps) * GetAxisStepLen(axis) / FINE_PER_MM;
}

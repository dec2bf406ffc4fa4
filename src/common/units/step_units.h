#pragma once
// Lengths and motor steps. Lengths are integers in 1/16000 mm (FINE_PER_MM, units.h). A motor
// step of an axis is its step length (StepX, StepY, StepZ) shifted right by the axis's divider
// code in HStep; without a main frame the steps are 1600 (X), 800 (Y) and 400 (Z) units. On a
// cylinder (cylinder_scale.h) Y steps are counted on the cylinder's surface.

#include <cstdint>

// The motor step of axis 0..2 in 1/16000 mm; 0 for another axis.
int GetAxisStepLen(int axis);

// round(mm × 16000).
int MmToFineUnits(double mm);
// Motor steps of a length on axis 0..2, rounded half away from zero; 0 when the axis has no
// step length.
int MmToSteps(int axis, double mm);
// The same for a length in micrometres.
inline int MkmToSteps(int axis, int32_t mkm) { return MmToSteps(axis, mkm / 1000.0); }
double StepsToMm(int steps, int axis);

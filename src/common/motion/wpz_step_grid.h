#pragma once
// The step grid of the workpiece zero point: on each axis the grid is 2^(n + 2) motor steps, n
// being the axis's nibble of the machine's divider word HStep, so that a zero point stays where
// every step divider the controller may use can reach.

#include <cstdint>

// The grid of an axis (0 X, 1 Y, 2 Z) in motor steps.
int32_t WpzGridSteps(int hStep, int axis);
// The value moved to the nearer multiple of the grid, a half away from zero; the sign stays.
int32_t SnapToWpzGrid(int32_t value, int32_t grid);
// X, Y and Z snapped in place to their grids.
void SnapToStepGrid3(int32_t pos[3], int hStep);

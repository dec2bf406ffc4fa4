/*
 * Rounds zero-point coordinates to power-of-two grids taken per axis from the divider word.
 */
#include "common/motion/wpz_step_grid.h"

#include <cstdlib>

#include "common/motion/step_dividers.h"

int32_t WpzGridSteps(int hStep, int axis) { return int32_t{1} << (GetAxisNibble(hStep, axis) + 2); }

int32_t SnapToWpzGrid(int32_t value, int32_t grid) {
  // Taken in 64 bits, since the magnitude of INT32_MIN does not fit in 32.
  const int64_t magnitude = std::llabs(int64_t{value});
  const int64_t r = magnitude % grid;
  if (r == 0) return value;
  // On a grid of 16, 23 goes to 16, 24 to 32 and -24 to -32.
  const int64_t snapped = r * 2 >= grid ? magnitude + (grid - r) : magnitude - r;
  const int64_t signedValue = value < 0 ? -snapped : snapped;
  // A magnitude rounded up past the 32-bit range keeps the nearest multiple inside it.
  if (signedValue > INT32_MAX) return static_cast<int32_t>(signedValue - grid);
  // Not reached with the grids of WpzGridSteps, because INT32_MIN is itself a multiple of them.
  if (signedValue < INT32_MIN) return static_cast<int32_t>(signedValue + grid);
  return static_cast<int32_t>(signedValue);
}

void SnapToStepGrid3(int32_t pos[3], int hStep) {
  for (int axis = 0; axis < 3; ++axis) pos[axis] = SnapToWpzGrid(pos[axis], WpzGridSteps(hStep, axis));
}

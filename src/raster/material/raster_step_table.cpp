/*
 * Builds the combined method's list by trying each step with magnifications 2 to 4, then sorting
 * what fits.
 */
#include "raster/material/raster_step_table.h"

#include <algorithm>

namespace {

constexpr int MIN_STEP = 80;
constexpr int STEP_LIMIT = 3240;
constexpr int MIN_ELEMENT = 3120;
constexpr int MAX_ELEMENT = 6480;

}  // namespace

std::vector<TRasterStep> BuildRasterStepTable(int yUnit) {
  std::vector<TRasterStep> steps;
  if (yUnit < 1) return steps;
  // Rounds 80 up to a multiple of the unit: unit 50 gives 100, and the steps then go 100, 200,
  // 300.
  const int s0 = (MIN_STEP + yUnit - 1) / yUnit * yUnit;
  for (int step = s0; step < STEP_LIMIT && steps.size() < MAX_RASTER_STEPS; step += s0)
    for (int m = 2; m <= 4 && steps.size() < MAX_RASTER_STEPS; ++m)
      if (m * step >= MIN_ELEMENT && m * step <= MAX_ELEMENT)
        steps.push_back({step, m});
  // 2400 × 2 and 1600 × 3 both make 4800, so the smaller magnification puts 2400 first.
  std::stable_sort(steps.begin(), steps.end(), [](const TRasterStep& a, const TRasterStep& b) {
    const int pa = a.Steps * a.Multiplier, pb = b.Steps * b.Multiplier;
    return pa != pb ? pa < pb : a.Multiplier < b.Multiplier;
  });
  return steps;
}

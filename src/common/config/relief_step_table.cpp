/*
 * Builds the ascending table of scan steps from the shorter motor step, with a set to sort the
 * values and find near-equal ones.
 */
#include "common/config/relief_step_table.h"

#include <set>

#include "common/units/units.h"

TReliefStepTable gReliefStepTable;

namespace {

constexpr double RELIEF_BASE_STEP_MAX_MM = 0.41;
constexpr double RELIEF_STEP_MAX_MM = 30.01;
constexpr double RELIEF_SAME_STEP_MM = 1e-4;

bool HasNearStep(const std::set<double>& steps, double v) {
  // Only the first step at or above the lower bound needs a test; if it is too large, so are those
  // after it.
  auto it = steps.lower_bound(v - RELIEF_SAME_STEP_MM);
  return it != steps.end() && *it <= v + RELIEF_SAME_STEP_MM;
}

}  // namespace

void TReliefStepTable::Build(int xStep, int yStep) {
  const double s = static_cast<double>(xStep <= yStep ? xStep : yStep) / FINE_PER_MM;
  std::set<double> steps;
  // A step of zero would never grow by doubling, and the inner loop would not end.
  if (s > 0) {
    // With s = 0.15 the bases are 0.15 and 0.30, as 0.45 is too long. The second base adds
    // nothing, since doubling 0.15 already gave its values.
    for (int k = 1; k == 1 || k * s <= RELIEF_BASE_STEP_MAX_MM; ++k) {
      for (double v = k * s; v <= RELIEF_STEP_MAX_MM; v *= 2) {
        if (!HasNearStep(steps, v)) steps.insert(v);
      }
    }
  }
  Steps.assign(steps.begin(), steps.end());
}

void TReliefStepTable::Reset() { Steps.clear(); }

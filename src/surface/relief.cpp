/*
 * Builds the ascending table of relief steps in millimetres from the finer of two axis steps and
 * shares it through one global object. Rebuilding or resetting changes the vector that
 * ReliefStepTable returns by reference.
 */
#include "surface/relief.h"

#include <set>

#include "common/config/relief_step_table.h"
#include "common/units/units.h"

TRelief gRelief;

namespace {

constexpr double BASE_STEP_MAX_MM = 0.41;
constexpr double STEP_MAX_MM = 30.01;
constexpr double SAME_STEP_MM = 1e-4;

bool HasNear(const std::set<double>& steps, double v) {
  // The first entry not below v - SAME_STEP_MM settles both sides with one search.
  auto it = steps.lower_bound(v - SAME_STEP_MM);
  return it != steps.end() && *it <= v + SAME_STEP_MM;
}

}  // namespace

void TRelief::BuildStepTable(int xStep, int yStep) {
  const double s = static_cast<double>(xStep <= yStep ? xStep : yStep) / FINE_PER_MM;
  std::set<double> steps;
  // A zero step would never end the doubling, so the table stays empty.
  if (s > 0) {
    // The base step itself is tried even above the 0.41 limit. With 0.1, the multiples 0.1 to 0.4
    // are doubled up to 30.01, and repeats such as 0.2 are dropped.
    for (int k = 1; k == 1 || k * s <= BASE_STEP_MAX_MM; ++k) {
      for (double v = k * s; v <= STEP_MAX_MM; v *= 2) {
        if (!HasNear(steps, v)) steps.insert(v);
      }
    }
  }
  StepTable.assign(steps.begin(), steps.end());
}

void TRelief::Reset() { StepTable.clear(); }

void BuildReliefStepTable(int xStep, int yStep) { gRelief.BuildStepTable(xStep, yStep); }

const std::vector<double>& ReliefStepTable() { return gRelief.StepTable; }

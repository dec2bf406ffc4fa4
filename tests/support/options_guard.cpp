/*
 * Copies the step sizes, curve tolerance and plunge level between gToolpath and a plain record,
 * which TOptionsGuard holds for its lifetime.
 */
#include "support/options_guard.h"

#include "toolpath/model/toolpath.h"

TToolpathSteps SaveToolpathSteps() {
  const TToolpath& tp = gToolpath;
  // Filled by position, so the order must match the members of TToolpathSteps.
  return {{tp.Step[0], tp.Step[1], tp.Step[2]}, tp.StepMkmX, tp.StepMkmY, tp.MinStepMkm,
          tp.CurveTol, tp.FastPlungeZ};
}

void RestoreToolpathSteps(const TToolpathSteps& s) {
  TToolpath& tp = gToolpath;
  for (size_t i = 0; i < s.Step.size(); ++i) tp.Step[i] = s.Step[i];
  tp.StepMkmX = s.StepMkmX;
  tp.StepMkmY = s.StepMkmY;
  tp.MinStepMkm = s.MinStepMkm;
  tp.CurveTol = s.CurveTol;
  tp.FastPlungeZ = s.FastPlungeZ;
}

#include "trace/raster/contour_step.h"

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

namespace {
constexpr int kContourStepLimit = 6400;  // 0.4 mm in 1/16000 mm
}  // namespace

int ContourStepMkm() { return ContourStepMkm(XOptions); }

int ContourStepMkm(const TOptions& o) {
  const int step = o.StepY >> GetAxisNibble(o.HStep, AXIS_Y);
  if (step <= 0) return kContourStepLimit / 16;
  // A Y step longer than the limit is the finest grid there is.
  if (step >= kContourStepLimit) return step / 16;
  return kContourStepLimit / step * step / 16;
}

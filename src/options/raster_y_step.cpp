#include "options/raster_y_step.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

int RasterYStep(const TOptions& o) {
  std::array<int, 4> diff{};
  GetAxisShiftDiff(o.HStep, o.IsLaserEngrave ? o.HStepLaser : o.HStepImpact, diff);
  // A damaged divider word must not shift the step out of its bits.
  const int64_t shifted = int64_t{o.StepY} >> std::min(GetAxisNibble(o.HStep, AXIS_Y), 31);
  const int d = std::clamp(diff[AXIS_Y], -31, 31);
  return static_cast<int>(std::min<int64_t>(d >= 0 ? shifted << d : shifted >> -d, INT32_MAX));
}

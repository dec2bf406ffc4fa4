#include "common/motion/reachable_feed.h"

#include <cmath>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"

int CalcReachableFeed(int accelMmSec2, const TOptions& o) {
  const int topSpeed = o.LaserType == 0 ? o.LaserVMax : o.LaserVMaxDiode;
  // The X step of the divider word, brought to the step of the tool in force (1/16000 mm).
  const int s = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  const int shift = gToolShiftDiff[AXIS_X];
  const int64_t d = shift >= 0 ? int64_t{s} << shift : int64_t{s} >> -shift;
  // A negative acceleration or step would take the root of a negative number.
  if (d <= 0 || accelMmSec2 <= 0) return 0;
  // The product fits 32 bits for every valid step and divider; 64 bits keep an invalid
  // configuration from wrapping into a negative root.
  const int64_t dk = d * 49992;
  const double v = 60.0 * std::sqrt(static_cast<double>(dk) * accelMmSec2 / 16000.0);
  const long long feed = std::llround(v);
  return feed < topSpeed ? static_cast<int>(feed) : topSpeed;
}

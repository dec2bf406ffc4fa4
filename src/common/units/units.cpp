/*
 * Keeps the shared intensity scale and the vector edit step, and caps feeds by the board's
 * shortest timer period. Until SetAmpScale has run, gAmpScale holds only its defaults, with a
 * RawMax of 0.
 */
#include "common/units/units.h"

#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"

TAmpScale gAmpScale;
int gVecEditStep = VEC_EDIT_STEP_MM;

namespace {

// The largest magnet amplitude assumed without a main frame.
constexpr int DEFAULT_AMP_MAX = 11500;

}  // namespace

void LimitFeedToAccel(int& feed, const TOptions& o) {
  const int s = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  const int shift = gToolShiftDiff[AXIS_X];
  // A negative difference shifts right instead, as a negative shift count is undefined: 400
  // becomes 1600 with a difference of 2 and 200 with -1.
  const int64_t x = shift >= 0 ? int64_t{s} << shift : int64_t{s} >> -shift;
  const int limit = FeedToTimerRawAt(GetTimerClock(o.BoardIC), GetMinTimerPeriod(o.BoardIC),
                                     static_cast<int>(x));
  // A feed at or below the limit is left as it is.
  if (feed > limit) feed = limit;
}

void SetAmpScale(bool laser) {
  gAmpScale.IsLaser = laser ? 1 : 0;
  if (laser) {
    gAmpScale.Scale = 100;
    gAmpScale.RawMin = 100;
    gAmpScale.RawMax = 10000;
    gAmpScale.Format = "%.2lf";
  } else {
    gAmpScale.Scale = 1000;
    gAmpScale.RawMin = 1000;
    gAmpScale.RawMax = gMainFrame ? XOptions.ZCtl.Val[ZCTL_AMP_MAX_FIELD] : DEFAULT_AMP_MAX;
    gAmpScale.Format = "%.3lf";
  }
  gAmpScale.SnapStep = 10;
  gAmpScale.PanelStep = 100;
  // Computed last, from the bounds set above. The cast keeps the fraction: 11500 / 1000 must give
  // 11.5, not 11.
  gAmpScale.DispMin = static_cast<double>(gAmpScale.RawMin) / gAmpScale.Scale;
  gAmpScale.DispMax = static_cast<double>(gAmpScale.RawMax) / gAmpScale.Scale;
}

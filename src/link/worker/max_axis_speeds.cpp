#include "link/worker/max_axis_speeds.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"

void GetMaxAxisSpeeds(std::array<int32_t, 3>& periods) {
  int speed[3] = {4500, 3000, 600};
  int step[3] = {1600, 800, 400};
  if (gMainFrame) {
    const TOptions& o = XOptions;
    speed[0] = o.VxFast;
    speed[1] = o.VyFast;
    speed[2] = o.VzFast;
    step[0] = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
    step[1] = o.StepY >> GetAxisNibble(o.HStep, AXIS_Y);
    step[2] = o.StepZ >> GetAxisNibble(o.HStep, AXIS_Z);
  }
  for (int i = 0; i < 3; ++i) periods[i] = speed[i] > 0 ? FeedToTimerPeriod(speed[i], step[i]) : 0;
}

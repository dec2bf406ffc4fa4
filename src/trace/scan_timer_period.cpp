/*
 * Picks a probing feed or a dot frequency and converts it at the divided X motor step.
 */
#include "trace/scan_timer_period.h"

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "raster/material/material.h"
#include "trace/trace_kinds.h"

int GetScanTimerPeriod(const TMaterial* m, int traceKind, const TOptions& o) {
  const int stepX = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  if (traceKind == TR_SGRID) {
    const int speed = o.IsLaserScan ? o.MillScanVxLaser : o.MillScanVxTch;
    return speed > 0 ? FeedToTimerPeriod(speed, stepX, o.BoardIC) : 0;
  }
  // Tested only after the grid branch, which never reads m, so a grid scan may pass null.
  if (!m || m->F <= 0 || m->CpStep <= 0) return 0;
  return SpeedToTimerPeriod(m->F, m->CpStep, stepX, o.BoardIC);
}

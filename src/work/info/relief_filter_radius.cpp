/*
 * Keeps a changed filter radius and refilters the open relief when that is possible now.
 */
#include "work/info/relief_filter_radius.h"

#include "common/options/options_record.h"
#include "link/worker/work_queries.h"
#include "surface/relief/relief.h"
#include "work/info/relief_spin_guard.h"

void SetReliefFilterRadius(int radiusTenths) {
  int& radius = XOptions.ScanOpt.SurfRad;
  if (radius == radiusTenths) return;
  // Stored before the checks below, so a radius set while work runs is kept although nothing is
  // refiltered.
  radius = radiusTenths;
  // A scan writes the heights the filter would rewrite.
  if (!gRelief.IsOpen() || gRelief.FilterState == 0 || IsWorkRunning(true)) return;
  gRelief.SetFilterState(true, true);
  NoteLongReliefOp();
}

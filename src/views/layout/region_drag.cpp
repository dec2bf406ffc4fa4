/*
 * Turns a drag in pixels into whole grid steps; a scale not above zero gives no move.
 */
#include "views/layout/region_drag.h"

#include <cmath>

#include "views/mapping/view_mapping.h"

int32_t RegionMoveStep(int pixels, double scale) {
  if (!(scale > 0)) return 0;
  const double work = std::round(pixels / scale);
  return static_cast<int32_t>(std::floor(work / PLACEMENT_GRID + 0.5)) * PLACEMENT_GRID;
}

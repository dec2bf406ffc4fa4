#include "views/layout/region_drag.h"

#include <cmath>

#include "views/mapping/view_mapping.h"
#include "views/selection/selection_rules.h"
#include "views/tools/sel_handles.h"

int32_t RegionMoveStep(int pixels, double scale) {
  if (!(scale > 0)) return 0;
  const double work = std::round(pixels / scale);
  return static_cast<int32_t>(std::floor(work / PLACEMENT_GRID + 0.5)) * PLACEMENT_GRID;
}

TRect ResizeRegion(const TRect& region, int handle, int32_t x, int32_t y) {
  TRect r = region;
  if (handle == HANDLE_LEFT || handle == HANDLE_TOP_LEFT || handle == HANDLE_BOTTOM_LEFT) r.left = x;
  if (handle == HANDLE_RIGHT || handle == HANDLE_TOP_RIGHT || handle == HANDLE_BOTTOM_RIGHT) r.right = x;
  if (handle == HANDLE_TOP || handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT) r.top = y;
  if (handle == HANDLE_BOTTOM || handle == HANDLE_BOTTOM_LEFT || handle == HANDLE_BOTTOM_RIGHT) r.bottom = y;
  NormalizeRect(r);
  return r;
}

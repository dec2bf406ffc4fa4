#include "views/layout/sel_view_rect.h"

#include <cmath>

#include "views/selection/selection_rules.h"

namespace {

int32_t RegionEdge(int32_t mapped, double scale, int32_t edge, int32_t origin) {
  return mapped + static_cast<int32_t>(std::llround(static_cast<double>(static_cast<int64_t>(edge) - origin) * scale));
}

}  // namespace

bool WorkRegionViewRect(const TViewMapping& m, const TRect& region, TRect& out) {
  if (IsRectEmpty(region)) return false;
  TRect r = region;
  NormalizeRect(r);
  out = {RegionEdge(m.Left, m.Scale, r.left, m.WorkOrgX), RegionEdge(m.Top, m.Scale, r.top, m.WorkOrgY),
         RegionEdge(m.Left, m.Scale, r.right, m.WorkOrgX), RegionEdge(m.Top, m.Scale, r.bottom, m.WorkOrgY)};
  return true;
}

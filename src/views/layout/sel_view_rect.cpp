/*
 * Maps a normalised rectangle to view pixels edge by edge, and tests whether a picture fits on the
 * workpiece. Each edge is rounded on its own, so equal input edges land on the same pixel.
 */
#include "views/layout/sel_view_rect.h"

#include <cmath>

#include "views/selection/selection_rules.h"

namespace {

// The difference is taken in 64 bits, since two distant 32-bit coordinates could overflow.
int32_t RegionEdge(int32_t mapped, double scale, int32_t edge, int32_t origin) {
  return mapped + static_cast<int32_t>(std::llround(static_cast<double>(static_cast<int64_t>(edge) - origin) * scale));
}

// The offset inside the layer and the layer's place are summed before one rounding: edge 10, stepF
// 25, place 100 and scale 0.1 give 25 + 10 = 35 pixels past the mapped edge.
int32_t LayerEdge(int32_t mapped, double scale, int32_t edge, double stepF, int32_t place) {
  return mapped + static_cast<int32_t>(std::llround(edge * stepF * scale + static_cast<double>(place) * scale));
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

bool LayerSelViewRect(const TViewMapping& m, const TRect& sel, int32_t layerX, int32_t layerY, double stepX,
                      double stepY, double f, TRect& out) {
  if (IsRectEmpty(sel)) return false;
  TRect r = sel;
  NormalizeRect(r);
  const double kx = stepX * f, ky = stepY * f;
  out = {LayerEdge(m.Left, m.Scale, r.left, kx, layerX), LayerEdge(m.Top, m.Scale, r.top, ky, layerY),
         LayerEdge(m.Left, m.Scale, r.right, kx, layerX), LayerEdge(m.Top, m.Scale, r.bottom, ky, layerY)};
  return true;
}

// Touching the far edges still counts as inside.
bool IsPictureInsideWorkpiece(int64_t x, int64_t y, int64_t width, int64_t height,
                              int64_t stoneWidth, int64_t stoneHeight) {
  return x >= 0 && y >= 0 && x + width <= stoneWidth && y + height <= stoneHeight;
}

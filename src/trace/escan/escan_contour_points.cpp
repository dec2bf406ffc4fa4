/*
 * Follows the cleaned order through the scan's records, turning each position into micrometres and
 * gathering the smallest coordinates for the offset.
 */
#include "trace/escan/escan_contour_points.h"

#include <algorithm>
#include <climits>

#include "trace/escan/escan_record.h"

bool BuildEScanContourPoints(const TEScan& e, std::vector<Txy>& points, Txy& offset) {
  points.clear();
  offset = {};
  if (e.Order.empty() || e.NOrder < 3) return false;
  int32_t minX = INT_MAX, minY = INT_MAX;
  for (int i = 0; i < e.NOrder; ++i) {
    const int k = e.Order[static_cast<size_t>(i)];
    if (k < 0 || k >= static_cast<int>(e.Points.size())) continue;
    const Txy& p = e.Points[static_cast<size_t>(k)].pt;
    // With a step of 32, 10 scan steps give 10 * 32 / 16 = 20 micrometres.
    const int64_t x = static_cast<int64_t>(p.x - e.Rect.left) * e.ScanStepX / 16;
    const int64_t y = static_cast<int64_t>(p.y - e.Rect.top) * e.ScanStepY / 16;
    points.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  // Indices out of range are skipped above, so fewer points than NOrder may remain.
  if (points.size() <= 2) {
    points.clear();
    return false;
  }
  offset = {-minX * e.ScanStepX, -minY * e.ScanStepY};
  return true;
}

/*
 * Decides whether a contour has returned to its start by measuring the last record in use against
 * the first segments, one after another. IsContourClosed walks the records in use and leaves each
 * distance to PointNearSegment.
 */
#include "trace/escan/escan_closing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kClosingSegments = 20;
constexpr int kClosingGap = 11;

float EScanDist(float x0, float y0, float x1, float y1) {
  return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

bool IsOn(const TEScanPt& p) { return (p.flags & ESP_OFF) == 0; }

}  // namespace

int PointNearSegment(int r, const Txy& a, const Txy& b, const Txy& p) {
  const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
  const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
  const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
  const float abx = bx - ax, aby = by - ay;
  const float ab2 = abx * abx + aby * aby;
  float d = 0;
  if (ab2 <= 0.0001f) {
    d = EScanDist(px, py, ax, ay);
  } else {
    const float t = ((px - ax) * abx + (py - ay) * aby) / ab2;
    // For a = (0, 0), b = (10, 0) and p = (4, 3), t is 0.4, the foot is (4, 0) and the distance 3.
    const float fx = std::round(ax + t * abx), fy = std::round(ay + t * aby);
    if (fx >= std::min(ax, bx) && fx <= std::max(ax, bx) && fy >= std::min(ay, by) &&
        fy <= std::max(ay, by))
      d = EScanDist(px, py, fx, fy);
    else
      d = std::min(EScanDist(px, py, ax, ay), EScanDist(px, py, bx, by));
  }
  return std::lround(d) <= r ? 1 : 0;
}

int IsContourClosed(const TEScanPt* records, int n, int r) {
  if (n <= 2) return 0;
  int last = n - 1;
  while (last >= 0 && !IsOn(records[last])) --last;
  if (last < 0) return 0;
  const Txy& p = records[last].pt;
  int a = 0;
  while (a < last && !IsOn(records[a])) ++a;
  for (int step = 0; step < kClosingSegments; ++step) {
    int b = a + 1;
    while (b < last && !IsOn(records[b])) ++b;
    // Records switched off count in this gap too. With all in use b starts at 1, so last must be
    // at least 13. Later segments end nearer to last, so none of them could pass either. When only
    // one record is in use b lies beyond last, and this return keeps records[b] from being read.
    if (last - b - 1 < kClosingGap) return 0;
    if (PointNearSegment(r, records[a].pt, records[b].pt, p)) return 1;
    a = b;
  }
  return 0;
}

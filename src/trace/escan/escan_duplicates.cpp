/*
 * Thins out records that lie within a distance of an earlier one, using a sorted list of grid
 * cells in place of comparing every pair. The earlier record stays, and one already switched off
 * removes no others: with dist 5, points at x = 0, 4, 8 on one level keep 0 and 8.
 */
#include "trace/escan/escan_duplicates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TDupEntry {
  int64_t Cx, Cy;
  int Index;
  bool operator<(const TDupEntry& o) const {
    if (Cx != o.Cx) return Cx < o.Cx;
    if (Cy != o.Cy) return Cy < o.Cy;
    return Index < o.Index;
  }
};

int64_t DupCell(int32_t v, double cell) { return static_cast<int64_t>(std::floor(v / cell)); }

bool IsDupNear(const Txy& a, const Txy& b, double dist) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy <= dist * dist;
}

}  // namespace

int SwitchOffDuplicates(TEScanPt* records, int n, double dist) {
  // Written as a negation so that a NaN distance is turned away too.
  if (n < 2 || !(dist >= 0)) return 0;
  // Cells no smaller than the distance (and never zero): a near point lies in one of the nine
  // cells around a point's own.
  const double cell = std::max(dist, 1.0);
  std::vector<TDupEntry> cells;
  cells.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!(records[i].flags & ESP_OFF))
      cells.push_back({DupCell(records[i].pt.x, cell), DupCell(records[i].pt.y, cell), i});
  std::sort(cells.begin(), cells.end());
  int removed = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const TEScanPt& a = records[i];
    if (a.flags & ESP_OFF) continue;
    const int64_t cx = DupCell(a.pt.x, cell), cy = DupCell(a.pt.y, cell);
    for (int64_t x = cx - 1; x <= cx + 1; ++x)
      for (int64_t y = cy - 1; y <= cy + 1; ++y) {
        // Having i in the key starts the search behind record i within the cell, so a record meets
        // neither itself nor an earlier one.
        auto it = std::upper_bound(cells.begin(), cells.end(), TDupEntry{x, y, i});
        for (; it != cells.end() && it->Cx == x && it->Cy == y; ++it) {
          TEScanPt& b = records[it->Index];
          if ((b.flags & ESP_OFF) || !IsDupNear(a.pt, b.pt, dist)) continue;
          // The entry stays in cells, which is why the flag is tested again above.
          b.flags |= ESP_OFF | ESP_CLS;
          ++removed;
        }
      }
  }
  return removed;
}

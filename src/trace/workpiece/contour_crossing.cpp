/*
 * Compares each segment with all earlier ones, the closing segment last, so the work grows with
 * the square of the point count.
 */
#include "trace/workpiece/contour_crossing.h"

int FindContourSelfCrossing(const std::vector<Txy>& contour) {
  int n = static_cast<int>(contour.size());
  if (n < 3) return -1;
  if (contour.back() == contour.front()) --n;
  if (n < 3) return -1;
  // A square given as five points, the last repeating the first, leaves n = 4 and m = 3.
  const int m = n - 1;
  const auto& p = contour;
  Txy at;
  for (int i = 1; i < m; ++i) {
    for (int j = 1; j <= i; ++j) {
      if (SegIntersect(p[i], p[i + 1], p[j - 1], p[j], at) && !(j == i && at == p[i])) return i;
    }
  }
  for (int j = 1; j <= m; ++j) {
    if (SegIntersect(p[m], p[0], p[j - 1], p[j], at) && !(j == m && at == p[m]) &&
        !(j == 1 && at == p[0]))
      return m;
  }
  return -1;
}

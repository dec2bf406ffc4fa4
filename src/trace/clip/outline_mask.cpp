/*
 * Rasterises a closed polygon into a bit mask, row by row. Reset must come first, because it
 * allocates the rows and Fill returns at once on an empty mask. Fill turns the sides into edges
 * with a range of rows, keeps those that cross the current row in an active list, sorts their x
 * positions and hands them in pairs to SetRun. Bits are only added, so a second Fill without a
 * Reset joins both shapes.
 */
#include "trace/clip/outline_mask.h"

#include <algorithm>
#include <cmath>

namespace {

// The first pixel (row or column) whose centre lies at or beyond v, kept within [0, limit].
int64_t FirstCentreFrom(double v, int64_t limit) {
  // Centres lie at n + 0.5, so v = 2.5 gives 2 and v = 2.6 gives 3; clamping before the cast keeps
  // huge values within int64_t.
  return static_cast<int64_t>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(limit)));
}

struct TMaskEdge {
  double X0, Y0, Slope;  // x at y = Y0 and its change per row
  int64_t FirstRow, EndRow;  // the rows whose centres it crosses: FirstRow <= row < EndRow
};

}  // namespace

void TOutlineMask::Reset(int32_t width, int32_t height) {
  Width = std::max(width, 0);
  Height = std::max(height, 0);
  if (Width == 0 || Height == 0) Width = Height = 0;
  WordsPerRow = (static_cast<size_t>(Width) + 63) / 64;
  Bits.assign(WordsPerRow * static_cast<size_t>(Height), 0);
}

void TOutlineMask::SetRun(int32_t y, int64_t from, int64_t to) {
  uint64_t* row = Bits.data() + static_cast<size_t>(y) * WordsPerRow;
  while (from < to) {
    const int64_t word = from >> 6, bit = from & 63;
    const int64_t n = std::min<int64_t>(64 - bit, to - from);
    // A shift by 64 is undefined, so a full word is made apart. From 60 to 70 sets bits 60 to 63
    // of word 0, then bits 0 to 5 of word 1.
    const uint64_t ones = n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1) << bit;
    row[word] |= ones;
    from += n;
  }
}

void TOutlineMask::Fill(const std::vector<TPointF>& polygon, double scale) {
  if (polygon.size() < 3 || Width == 0 || scale <= 0) return;
  std::vector<TMaskEdge> edges;
  edges.reserve(polygon.size());
  for (size_t i = 0; i < polygon.size(); ++i) {
    const TPointF& a = polygon[i];
    const TPointF& b = polygon[(i + 1) % polygon.size()];
    double x0 = a.x / scale, y0 = a.y / scale, x1 = b.x / scale, y1 = b.y / scale;
    if (y0 == y1) continue;  // a level edge crosses no row centre
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    // The end row is exclusive, so a vertex lying on a row centre between an upper and a lower
    // side counts once and the crossings of a row stay paired.
    const int64_t first = FirstCentreFrom(y0, Height), end = FirstCentreFrom(y1, Height);
    if (first < end) edges.push_back({x0, y0, (x1 - x0) / (y1 - y0), first, end});
  }
  std::sort(edges.begin(), edges.end(),
            [](const TMaskEdge& a, const TMaskEdge& b) { return a.FirstRow < b.FirstRow; });
  std::vector<const TMaskEdge*> active;
  std::vector<double> crossings;
  size_t next = 0;
  for (int32_t y = 0; y < Height; ++y) {
    active.erase(std::remove_if(active.begin(), active.end(),
                                [y](const TMaskEdge* e) { return e->EndRow <= y; }),
                 active.end());
    for (; next < edges.size() && edges[next].FirstRow <= y; ++next) active.push_back(&edges[next]);
    if (active.empty()) continue;
    const double centre = y + 0.5;
    crossings.clear();
    for (const TMaskEdge* e : active) crossings.push_back(e->X0 + (centre - e->Y0) * e->Slope);
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      SetRun(y, FirstCentreFrom(crossings[k], Width), FirstCentreFrom(crossings[k + 1], Width));
  }
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/math/geometry.h"
#include "trace/raster/bmp_trace.h"

namespace {

// An edge of the polygon in map cells, with the rows whose centres it crosses:
// FirstRow <= row < EndRow.
struct TFillEdge {
  double X0, Y0, Slope;  // x at y = Y0, and its change per row
  int64_t FirstRow, EndRow;
};

// The first row (or column) whose centre lies at or beyond v.
int64_t FirstCentreFrom(double v, int64_t limit) {
  return static_cast<int64_t>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(limit)));
}

}  // namespace

void TBmpTrace::FillWorkpieceContour(uint8_t value, const Txy& origin,
                                     const std::vector<Txy>& contour) {
  if (contour.size() <= 2 || !Map || CellSize <= 0) return;
  const double cell = CellSize;
  std::vector<TFillEdge> edges;
  edges.reserve(contour.size());
  for (size_t i = 0; i < contour.size(); ++i) {
    const Txy& a = contour[i];
    const Txy& b = contour[(i + 1) % contour.size()];
    double x0 = (a.x * 16.0 - origin.x) / cell, y0 = (a.y * 16.0 - origin.y) / cell;
    double x1 = (b.x * 16.0 - origin.x) / cell, y1 = (b.y * 16.0 - origin.y) / cell;
    if (y0 == y1) continue;  // a level edge crosses no row centre
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int64_t first = FirstCentreFrom(y0, Rows), end = FirstCentreFrom(y1, Rows);
    if (first < end) edges.push_back({x0, y0, (x1 - x0) / (y1 - y0), first, end});
  }
  std::sort(edges.begin(), edges.end(),
            [](const TFillEdge& a, const TFillEdge& b) { return a.FirstRow < b.FirstRow; });

  std::vector<const TFillEdge*> active;
  std::vector<double> crossings;
  size_t next = 0;
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [y](const TFillEdge* e) { return e->EndRow <= y; }),
                 active.end());
    for (; next < edges.size() && edges[next].FirstRow <= y; ++next) active.push_back(&edges[next]);
    const double centre = y + 0.5;
    crossings.clear();
    for (const TFillEdge* e : active) crossings.push_back(e->X0 + (centre - e->Y0) * e->Slope);
    std::sort(crossings.begin(), crossings.end());
    // Inside runs between pairs of crossings; everything else in the row takes the value.
    uint8_t* row = MapRow(y);
    int64_t from = 0;
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const int64_t in = std::max(FirstCentreFrom(crossings[k], Width), from);
      const int64_t out = std::max(FirstCentreFrom(crossings[k + 1], Width), in);
      std::memset(row + from, value, static_cast<size_t>(in - from));
      from = out;
    }
    std::memset(row + from, value, static_cast<size_t>(Width - from));
  }
}

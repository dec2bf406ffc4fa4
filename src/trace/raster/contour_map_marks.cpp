// Cell-by-cell passes over a contour map: widening, thresholding, upward extensions and the
// end zones of a toolpath map.

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolpath/model/toolpath.h"
#include "trace/raster/bmp_trace.h"

void TBmpTrace::GrowRight() {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    // From the right, so that every cell takes its left neighbour as the row was.
    for (int32_t x = Width - 1; x >= 1; --x)
      if (row[x] < 128) row[x] = row[x - 1];
  }
}

void TBmpTrace::Binarize() {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    for (int32_t x = 0; x < Width; ++x) row[x] = row[x] >= 128 ? CM_DOT : CM_EMPTY;
  }
}

void TBmpTrace::ExtendUpwards(int n) {
  if (n <= 0) return;
  // Top to bottom: an extension only writes rows already passed, so every test reads the cell
  // above as the map was.
  for (int32_t y = 1; y < Rows; ++y) {
    if (IsStopped()) return;
    const uint8_t* row = MapRow(y);
    const uint8_t* above = MapRow(y - 1);
    const int32_t top = std::max(y - n, 0);
    for (int32_t x = 0; x < Width; ++x) {
      if (row[x] < 128 || above[x] != CM_EMPTY) continue;
      for (int32_t r = top; r < y; ++r) {
        uint8_t& v = MapRow(r)[x];
        if (v == CM_EMPTY) v = CM_FILLED;
      }
    }
  }
}

void TBmpTrace::MarkEndZones(int lengthMkm) {
  if (!Map || CellSize <= 0) return;
  const auto n = static_cast<int32_t>(std::lround(lengthMkm * 0.333 * 16 / CellSize));
  int64_t h = Rows;
  if (TraceMode != 0) h = int64_t{gToolpath.Max[1] - gToolpath.Min[1]} * 16 / CellSize;
  h = std::min<int64_t>(h, Rows);
  if (n <= 0 || n >= h / 2 - 1) return;
  const auto w = static_cast<size_t>(Width);
  const auto top = static_cast<int32_t>(h) - 1;
  // Per column: the first set cell within n rows of the top, and the last within n rows of
  // the zone's bottom; -1 where there is none. Searched row by row, in the map's own order.
  std::vector<int32_t> first(w, -1), last(w, -1);
  for (int32_t r = 0; r <= n; ++r) {
    const uint8_t* row = MapRow(r);
    for (size_t c = 0; c < w; ++c)
      if (first[c] < 0 && row[c] >= 128) first[c] = r;
  }
  for (int32_t r = 0; r <= n; ++r) {
    uint8_t* row = MapRow(r);
    for (size_t c = 0; c < w; ++c)
      if (r < first[c]) row[c] = CM_END_ZONE;
  }
  for (int32_t r = top; r >= top - n; --r) {
    const uint8_t* row = MapRow(r);
    for (size_t c = 0; c < w; ++c)
      if (last[c] < 0 && row[c] >= 128) last[c] = r;
  }
  for (int32_t r = top; r >= top - n; --r) {
    uint8_t* row = MapRow(r);
    for (size_t c = 0; c < w; ++c)
      if (last[c] >= 0 && r > last[c]) row[c] = CM_END_ZONE;
  }
}

/*
 * These edits and queries walk the whole cell map row by row, with the vectorised row helpers
 * doing much of the work. Each checks IsStopped between rows, so a stop can leave an edit half
 * done. GrowBorder is the only one made of several passes: it marks new cells 5 and has
 * ReplaceValue turn them into 2 before the next pass.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"
#include "common/system/for_parts.h"

// Rows outside the map are clipped, so firstRow -2 with count 5 fills rows 0 to 2. The sum is
// taken in 64 bits because firstRow + count may exceed 32.
void TBmpTrace::FillColumn(uint8_t value, int column, int firstRow, int count) {
  if (!Map || column < 0 || column >= Width) return;
  const int32_t y0 = std::max(firstRow, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{firstRow} + std::max(count, 0), Rows);
  for (int64_t y = y0; y < y1; ++y) {
    if (IsStopped()) return;
    MapRow(static_cast<int>(y))[column] = value;
  }
}

void TBmpTrace::MarkNonZero() {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    SetNonZero(MapRow(y), Width, CM_DOT);
  }
}

// Only empty cells and dots swap; other values, such as bridged gaps, stay.
void TBmpTrace::InvertMarks() {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    for (int32_t x = 0; x < Width; ++x) {
      const uint8_t v = row[x];
      row[x] = v == CM_EMPTY ? uint8_t{CM_DOT} : v == CM_DOT ? uint8_t{CM_EMPTY} : v;
    }
  }
}

// Here right and bottom are inclusive, unlike in the rectangle from GetMarkedRect.
void TBmpTrace::ReplaceValue(uint8_t from, uint8_t to, const TRect* rect) {
  int32_t x0 = 0, y0 = 0, x1 = Width - 1, y1 = Rows - 1;
  if (rect) {
    x0 = std::max(rect->left, 0);
    y0 = std::max(rect->top, 0);
    x1 = std::min(rect->right, Width - 1);
    y1 = std::min(rect->bottom, Rows - 1);
  }
  if (x1 < x0 || y1 < y0) return;
  // Each row is its own: the parts are rows.
  ForParts(y1 - y0 + 1, x1 - x0 + 1, [&](int32_t first, int32_t end) {
    for (int32_t y = y0 + first; y < y0 + end; ++y) {
      if (IsStopped()) return;
      ReplaceCells(MapRow(y) + x0, x1 - x0 + 1, from, to);
    }
  });
}

// Gives 0 when stopped or asked for no passes, else 1, even if growth ends early.
int TBmpTrace::GrowBorder(int passes, uint8_t value) {
  if (passes <= 0) return 0;
  const auto w = static_cast<size_t>(Width);
  // Per row: whether each position is a source (the value or a border cell, 2), as the rows
  // were before the pass, so that the cells a pass marks do not spread within the same pass.
  // Flag x + 1 is column x; positions outside the map are sources.
  std::vector<uint8_t> above(w + 2), here(w + 2), below(w + 2);
  auto sources = [&](int32_t y, std::vector<uint8_t>& out) {
    if (y < 0 || y >= Rows) {
      std::fill(out.begin(), out.end(), 1);
      return;
    }
    out.front() = out.back() = 1;
    BorderSources(out.data() + 1, MapRow(y), Width, value);
  };
  for (int pass = 0; pass < passes; ++pass) {
    int64_t marked = 0;
    sources(-1, above);
    sources(0, here);
    for (int32_t y = 0; y < Rows; ++y) {
      if (IsStopped()) return 0;
      sources(y + 1, below);
      marked += GrowRow(MapRow(y), above.data() + 1, here.data() + 1, below.data() + 1, Width);
      // The buffers rotate: this row's old flags become above, the next row's become here, and the
      // third is refilled.
      std::swap(above, here);
      std::swap(here, below);
    }
    ReplaceValue(CM_MARK5, CM_MARK2, nullptr);
    if (IsStopped()) return 0;
    // With no new sources, further passes would find nothing either.
    if (marked == 0) break;
  }
  return 1;
}

// Right and bottom are exclusive: a lone mark at column 3, row 2 gives 3, 2, 4, 3. A stop leaves
// the rectangle zeroed.
void TBmpTrace::GetMarkedRect(TRect& rect) const {
  rect = TRect{};
  int32_t left = Width, right = -1, top = -1, bottom = -1;
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    const uint8_t* row = MapRow(y);
    const int32_t first = FindMarked(row, Width);
    if (first == Width) continue;
    // The backward search needs no bound, as it meets `first` at the latest.
    int32_t last = Width - 1;
    while (row[last] < 128) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top >= 0) rect = TRect{left, top, right + 1, bottom + 1};
}

// A scan stopped before it meets a mark also gives 1.
int TBmpTrace::IsEmpty() const {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return 1;
    if (FindMarked(MapRow(y), Width) < Width) return 0;
  }
  return 1;
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_fill.h"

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
    uint8_t* row = MapRow(y);
    for (int32_t x = 0; x < Width; ++x) row[x] = row[x] != 0 ? CM_DOT : CM_EMPTY;
  }
}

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

void TBmpTrace::ReplaceValue(uint8_t from, uint8_t to, const TRect* rect) {
  int32_t x0 = 0, y0 = 0, x1 = Width - 1, y1 = Rows - 1;
  if (rect) {
    x0 = std::max(rect->left, 0);
    y0 = std::max(rect->top, 0);
    x1 = std::min(rect->right, Width - 1);
    y1 = std::min(rect->bottom, Rows - 1);
  }
  for (int32_t y = y0; y <= y1; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    for (int32_t x = x0; x <= x1; ++x) row[x] = row[x] == from ? to : row[x];
  }
}

int TBmpTrace::GrowBorder(int passes, uint8_t value) {
  if (passes <= 0) return 0;
  const int32_t w = Width;
  // Per row: whether each position is a source (the value or a border cell, 2); the rows
  // before the pass, so that the cells a pass marks do not spread within the same pass.
  std::vector<uint8_t> above(static_cast<size_t>(w) + 2), here(above.size()), below(above.size());
  auto sources = [&](int32_t y, std::vector<uint8_t>& out) {
    // Positions outside the map are sources; out[x + 1] is column x.
    if (y < 0 || y >= Rows) {
      std::fill(out.begin(), out.end(), 1);
      return;
    }
    const uint8_t* row = MapRow(y);
    out.front() = out.back() = 1;
    for (int32_t x = 0; x < w; ++x) out[static_cast<size_t>(x) + 1] = row[x] == value || row[x] == CM_MARK2;
  };
  for (int pass = 0; pass < passes; ++pass) {
    int64_t marked = 0;
    sources(-1, above);
    sources(0, here);
    for (int32_t y = 0; y < Rows; ++y) {
      if (IsStopped()) return 0;
      sources(y + 1, below);
      uint8_t* row = MapRow(y);
      for (int32_t x = 0; x < w; ++x) {
        if (here[static_cast<size_t>(x) + 1]) continue;
        const auto i = static_cast<size_t>(x);
        if (above[i] | above[i + 1] | above[i + 2] | here[i] | here[i + 2] | below[i] |
            below[i + 1] | below[i + 2]) {
          row[x] = CM_MARK5;
          ++marked;
        }
      }
      std::swap(above, here);
      std::swap(here, below);
    }
    ReplaceValue(CM_MARK5, CM_MARK2, nullptr);
    if (IsStopped()) return 0;
    if (marked == 0) break;
  }
  return 1;
}

void TBmpTrace::GetMarkedRect(TRect& rect) const {
  rect = TRect{};
  int32_t left = Width, right = -1, top = -1, bottom = -1;
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    const uint8_t* row = MapRow(y);
    const int32_t first = FindMarked(row, Width);
    if (first == Width) continue;
    int32_t last = Width - 1;
    while (row[last] < 128) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top >= 0) rect = TRect{left, top, right + 1, bottom + 1};
}

int TBmpTrace::IsEmpty() const {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return 1;
    if (FindMarked(MapRow(y), Width) < Width) return 0;
  }
  return 1;
}

#include "trace/raster/cell_map_fill.h"

#include <cstring>

int64_t TCellFill::Fill(uint8_t* map, int32_t width, int32_t rows, int32_t x, int32_t y,
                        uint8_t from, uint8_t to, const std::atomic<bool>& stop) {
  const auto w = static_cast<size_t>(width);
  if (stop.load(std::memory_order_relaxed)) return -1;
  // A lone cell, the commonest region of a halftone, needs no stack.
  uint8_t* seed = map + static_cast<size_t>(y) * w + static_cast<size_t>(x);
  if (*seed == from && (x == 0 || seed[-1] != from) && (x + 1 == width || seed[1] != from) &&
      (y == 0 || *(seed - w) != from) && (y + 1 == rows || *(seed + w) != from)) {
    *seed = to;
    return 1;
  }
  int64_t count = 0;
  Stack.clear();
  Stack.push_back({x, y});
  while (!Stack.empty()) {
    if (stop.load(std::memory_order_relaxed)) return -1;
    const TSeed s = Stack.back();
    Stack.pop_back();
    uint8_t* row = map + static_cast<size_t>(s.y) * w;
    if (row[s.x] != from) continue;
    int32_t left = s.x;
    while (left > 0 && row[left - 1] == from) --left;
    int32_t right = s.x;
    while (right + 1 < width && row[right + 1] == from) ++right;
    std::memset(row + left, to, static_cast<size_t>(right - left + 1));
    count += right - left + 1;
    // One seed for every run of the rows above and below that touches the filled run: its
    // last cell within the run's columns.
    for (const int32_t ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= rows) continue;
      const uint8_t* next = map + static_cast<size_t>(ny) * w;
      for (int32_t nx = left; nx <= right; ++nx)
        if (next[nx] == from && (nx == right || next[nx + 1] != from)) Stack.push_back({nx, ny});
    }
  }
  return count;
}

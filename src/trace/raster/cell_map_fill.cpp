#include "trace/raster/cell_map_fill.h"

#include <cstring>

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t Load8(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

int64_t TCellFill::Fill(uint8_t* map, int32_t width, int32_t rows, int32_t x, int32_t y,
                        uint8_t from, uint8_t to, const std::atomic<bool>& stop) {
  const auto w = static_cast<size_t>(width);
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

int32_t FindNonZero(const uint8_t* row, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (Load8(row + i) != 0) break;
  while (i < n && row[i] == 0) ++i;
  return i;
}

int32_t FindLastNonZero(const uint8_t* row, int32_t n) {
  int32_t i = n;
  for (; i >= 8; i -= 8)
    if (Load8(row + i - 8) != 0) break;
  while (i > 0 && row[i - 1] == 0) --i;
  return i - 1;
}

int32_t FindMarked(const uint8_t* row, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    if ((Load8(row + i) & kHighBits) != 0) break;
  while (i < n && row[i] < 128) ++i;
  return i;
}

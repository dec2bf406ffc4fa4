#include <cstring>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"

namespace {

// The row's cells from its first to its last dot (both nonzero): every nonzero cell becomes a
// dot, and a gap of empty cells between two dots at most `bridge` cells apart is bridged.
// A halftone's gaps are mostly short and come at random, so every gap is bridged at first, 16
// cells at a time, and only the long ones are looked for and emptied again: a gap of at least
// `bridge` cells holds a cell at every bridge-th position, so those positions are all that
// need a look.
void MarkSpan(uint8_t* row, int32_t first, int32_t last, int32_t bridge) {
  if (bridge <= 1) {
    SetNonZero(row + first, last - first + 1, CM_DOT);
    return;
  }
  MarkDotsAndGaps(row + first, last - first + 1);
  for (int32_t x = first; x <= last; x += bridge) {
    if (row[x] != CM_GAP) continue;
    int32_t a = x, b = x;
    while (row[a - 1] == CM_GAP) --a;
    while (row[b + 1] == CM_GAP) ++b;
    if (b - a + 1 >= bridge) std::memset(row + a, CM_EMPTY, static_cast<size_t>(b - a + 1));
  }
}

bool IsSolid(const uint8_t* row, int32_t a, int32_t b) {
  for (int32_t x = a; x <= b; ++x)
    if (row[x] < CM_GAP) return false;
  return true;
}

}  // namespace

void TBmpTrace::MarkRows(bool rowsOnly) {
  const auto w = static_cast<size_t>(Width);
  // Both passes run on a row while it is at hand; the second one only reads its own row, so
  // the map ends as if the passes had run one after the other.
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    const int32_t first = FindNonZero(row, Width);
    if (first == Width) {
      std::memset(row, CM_OUTSIDE, w);
    } else {
      const int32_t last = FindLastNonZero(row, Width);
      std::memset(row, CM_OUTSIDE, static_cast<size_t>(first));
      std::memset(row + last + 1, CM_OUTSIDE, w - static_cast<size_t>(last) - 1);
      if (rowsOnly) {
        std::memset(row + first, CM_DOT, static_cast<size_t>(last - first + 1));
      } else {
        MarkSpan(row, first, last, BridgeCells);
      }
    }
    gFrameSet.StagePercent.store(static_cast<int32_t>(int64_t{100} * y / Rows),
                                 std::memory_order_relaxed);
  }
  EndStage();
  if (!rowsOnly) EndStage();
}

void TBmpTrace::DropLooseBridges() {
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    if (!HasOpenBridge(row, Width)) continue;
    const uint8_t* above = y > 0 ? MapRow(y - 1) : nullptr;
    const uint8_t* below = y + 1 < Rows ? MapRow(y + 1) : nullptr;
    int32_t x = 0;
    while (x < Width) {
      const void* hit = std::memchr(row + x, CM_GAP, static_cast<size_t>(Width - x));
      if (!hit) break;
      const auto a = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
      x = a;
      while (x < Width && row[x] == CM_GAP) ++x;
      const int32_t b = x - 1;
      const bool anchored = a > 0 && row[a - 1] == CM_DOT && x < Width && row[x] == CM_DOT;
      if (anchored || b == a) continue;
      if ((above && IsSolid(above, a, b)) || (below && IsSolid(below, a, b)))
        std::memset(row + a, CM_EMPTY, static_cast<size_t>(b - a + 1));
    }
  }
  EndStage();
}

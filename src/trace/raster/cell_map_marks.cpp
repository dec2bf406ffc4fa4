#include <cstring>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_fill.h"

namespace {

// Cells between two dots at most `bridge` cells apart become a bridged gap. The row holds
// only 0 and 255 from its first to its last dot.
void BridgeRow(uint8_t* row, int32_t first, int32_t last, int32_t bridge) {
  int32_t prev = first;
  for (int32_t x = first + 1; x <= last; ++x) {
    if (row[x] == 0) continue;
    const int32_t gap = x - prev - 1;
    if (gap > 0 && x - prev <= bridge) std::memset(row + prev + 1, CM_GAP, static_cast<size_t>(gap));
    prev = x;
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
        for (int32_t x = first; x <= last; ++x) row[x] = row[x] != 0 ? CM_DOT : CM_EMPTY;
        BridgeRow(row, first, last, BridgeCells);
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

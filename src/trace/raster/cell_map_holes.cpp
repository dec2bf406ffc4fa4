#include <cstring>
#include <vector>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_fill.h"
#include "trace/raster/cell_map_rows.h"

namespace {

struct TSpan {
  int32_t start = 0, length = 0;
};

// The row's span between its outer runs of outside cells; its empty and outside cells become
// the search value.
TSpan OpenRow(uint8_t* row, int32_t width) {
  int32_t first = 0;
  while (first < width && row[first] == CM_OUTSIDE) ++first;
  int32_t last = width - 1;
  while (last >= first && row[last] == CM_OUTSIDE) --last;
  ReplaceCells(row, width, CM_EMPTY, CM_SCRATCH);
  ReplaceCells(row, width, CM_OUTSIDE, CM_SCRATCH);
  return {first, last >= first ? last - first + 1 : 0};
}

}  // namespace

void TBmpTrace::FillHoles(int threshold) {
  std::vector<TSpan> spans(static_cast<size_t>(Rows));
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    spans[static_cast<size_t>(y)] = OpenRow(MapRow(y), Width);
  }

  // Every region of empty or outside cells is searched once. A small one is filled at once; a
  // large one keeps the search's mark and becomes empty again below, which spares a second
  // walk over the large regions.
  TCellFill fill;
  for (int32_t y = 0; y < Rows; ++y) {
    uint8_t* row = MapRow(y);
    int32_t x = 0;
    while (x < Width) {
      const void* hit = std::memchr(row + x, CM_SCRATCH, static_cast<size_t>(Width - x));
      if (!hit) break;
      x = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - row);
      const int64_t n = fill.Fill(Map, Width, Rows, x, y, CM_SCRATCH, CM_MARK2, *StopRef);
      if (n < 0) return;
      if (n <= threshold && fill.Fill(Map, Width, Rows, x, y, CM_MARK2, CM_HOLE, *StopRef) < 0)
        return;
    }
    gFrameSet.StagePercent.store(static_cast<int32_t>(int64_t{100} * y / Rows),
                                 std::memory_order_relaxed);
  }
  EndStage();

  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) return;
    uint8_t* row = MapRow(y);
    const TSpan s = spans[static_cast<size_t>(y)];
    if (s.length == 0) {
      std::memset(row, CM_OUTSIDE, static_cast<size_t>(Width));
      continue;
    }
    std::memset(row, CM_OUTSIDE, static_cast<size_t>(s.start));
    const int32_t end = s.start + s.length;
    std::memset(row + end, CM_OUTSIDE, static_cast<size_t>(Width - end));
    ReplaceCells(row + s.start, s.length, CM_MARK2, CM_EMPTY);
  }
}

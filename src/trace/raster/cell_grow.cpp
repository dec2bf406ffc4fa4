// Growing a cell down from its start: one run per row, each overlapping the run above.

#include <cstdint>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"

namespace {

bool IsOpen(uint8_t value) { return value > CM_TAKEN; }

// No marked cell in columns from .. to - 1 of the row.
bool IsClear(const uint8_t* m, int from, int to) {
  for (int col = from; col < to; ++col)
    if (m[col] >= CM_LOADED) return false;
  return true;
}

}  // namespace

int TBmpTrace::GrowCell(int col, int row) {
  const uint8_t* m = MapRow(row);
  // Open means above CM_TAKEN: the runs are searched a block of cells at a time.
  int start = FindLastAtMost(m, col, CM_TAKEN) + 1;
  int end = FindAtMost(m, col + 1, Width, CM_TAKEN);
  Runs[static_cast<size_t>(row)] =
      TRun{static_cast<int16_t>(start), static_cast<int16_t>(end - start)};
  int n = 1;
  const bool twoWay = gFrameSet.IsTwoWay != 0;

  for (int r = row + 1; r < Rows; ++r) {
    m = MapRow(r);
    int from = start;
    if (IsOpen(m[from])) {
      from = FindLastAtMost(m, from, CM_TAKEN) + 1;
    } else {
      from = FindAbove(m, from, end, CM_TAKEN);
      if (from >= end) break;
    }
    // The longest run that begins under the run above; the first of equally long ones.
    int bestStart = -1, bestLen = 0;
    for (int c = from; c < end;) {
      c = FindAbove(m, c, end, CM_TAKEN);
      if (c >= end) break;
      const int e = FindAtMost(m, c + 1, Width, CM_TAKEN);
      if (e - c > bestLen) {
        bestLen = e - c;
        bestStart = c;
      }
      c = e;
    }
    // Two-way rows turn on the left: the step between the starts must cross nothing marked.
    if (twoWay && bestStart != start) {
      const bool clear = bestStart < start ? IsClear(MapRow(r - 1), bestStart, start)
                                           : IsClear(m, start, bestStart);
      if (!clear) break;
    }
    Runs[static_cast<size_t>(r)] =
        TRun{static_cast<int16_t>(bestStart), static_cast<int16_t>(bestLen)};
    ++n;
    start = bestStart;
    end = bestStart + bestLen;
  }
  return n;
}

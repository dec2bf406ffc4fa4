// Drawing on a contour map: clipped runs of rows and columns, and the points of positions given
// in motor steps.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "common/math/rounding.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"

// Writes runs and single points onto the map and converts step positions to cells. Row runs are
// clipped here, while column runs go to FillColumn as dots. StepsToCell only computes, taking the
// frame's origin from gFrameSet.
void TBmpTrace::FillRow(uint8_t value, int x, int row, int count) {
  if (!Map || row < 0 || row >= Rows) return;
  int64_t from = x, n = count;
  if (from < 0) {
    n += from;
    from = 0;
  }
  // With Width 5, x -3 and count 10, 7 cells remain after the left cut and 5 after this one.
  n = std::min<int64_t>(n, int64_t{Width} - from);
  if (n <= 0) return;
  std::memset(MapRow(row) + from, value, static_cast<size_t>(n));
}

void TBmpTrace::DrawColumn(int column, int row, int count) {
  FillColumn(CM_DOT, column, row, count);
}

Txy TBmpTrace::StepsToCell(Txy p) const {
  int32_t left = 0, top = 0, step = 0;
  {
    // One lock for all three values, so the corner and its step belong to the same frame.
    std::lock_guard lock(gFrameSet.Lock);
    left = gFrameSet.Rect.left;
    top = gFrameSet.Rect.top;
    step = gFrameSet.CpStep;
  }
  if (CellSize <= 0) return {};
  const double cell = CellSize;
  return {ClampToInt(int64_t{EffStepX} * p.x / CellSize) - RoundToInt(left * static_cast<double>(step) / cell),
          ClampToInt(int64_t{EffStepY} * p.y / CellSize) - RoundToInt(top * static_cast<double>(step) / cell)};
}

void TBmpTrace::PlotStepPoint(int64_t x, int64_t y) {
  if (CellsPerStepX <= 0 || CellsPerStepY <= 0) return;
  const int64_t cx = x / CellsPerStepX;
  int64_t cy = y / CellsPerStepY;
  // Flipping comes before the bounds test: with 100 rows and FlipOffset 0, row 0 becomes 99.
  if (FlipRows) cy = int64_t{Rows} - FlipOffset - cy - 1;
  if (cx >= 0 && cy >= 0 && cx < Width && cy < Rows) MapRow(static_cast<int>(cy))[cx] = CM_DOT;
}

// Moves between cells: where the head leaves a cell, where it enters the next one, which axis
// of a diagonal move goes first, and the way back to the next row in one-way engraving.

#include <cstdint>
#include <cstdlib>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"

// A negative index stands for the start position, before the first cell.
TBmpTrace::TCellExit TBmpTrace::GetCellExit(int i) const {
  return CellExitOf(i < 0 ? nullptr : &Cells[static_cast<size_t>(i)]);
}

TBmpTrace::TCellExit TBmpTrace::CellExitOf(const TCell* from) const {
  TCellExit exit;
  if (!from) {
    exit.x = SnapToGrid(BaseX, false) - RampStepsWork;
    exit.row = 0;
  } else {
    const TCell& cell = *from;
    // The exit row is the one below the cell's last row, so a move to a cell starting there has dy
    // 0.
    exit.row = cell.y0 + cell.nRows;
    bool atLeft = false;
    const TRun* last = cell.nRows > 0 ? &cell.runs[static_cast<size_t>(cell.nRows - 1)] : nullptr;
    if (gFrameSet.IsTwoWay) {
      // The last row's return run brings the head back to the left.
      atLeft = true;
      // The return run counts only if every row has one; otherwise the forward run gives the left
      // end.
      if (cell.runs2.size() == static_cast<size_t>(cell.nRows) && cell.nRows > 0)
        last = &cell.runs2[static_cast<size_t>(cell.nRows - 1)];
    } else if (!gFrameSet.IsUnidir) {
      // Rows alternate in direction, so an even count ends on the side it began and an odd one
      // opposite. Three rows entered from the right (reverse 1) end at the left.
      atLeft = (cell.nRows % 2 == 0) != (cell.reverse != 0);
    }
    if (last) {
      const int32_t left = RunLeft(*last);
      // Both exits lie a ramp length outside the run. The -1 picks the run's last cell: left 10
      // and length 5 end at column 14.
      exit.x = atLeft ? SnapToGrid(BaseX + left, false) - RampStepsWork
                      : SnapToGrid(BaseX + left + RunLength(*last) - 1, true) + RampStepsWork;
    }
  }
  exit.y = exit.row * RowSteps;
  exit.col = CellSize > 0
                 ? static_cast<int32_t>(int64_t{exit.x} * EffStepX / CellSize) - BaseX
                 : 0;
  return exit;
}

// The previous cell's reverse decides its exit side, so moves must be worked out in cell order.
void TBmpTrace::CalcCellMove(int prev, TCell& cell) const {
  const TEntry entry = EntryFrom(GetCellExit(prev), cell.y0, cell.runs[0]);
  cell.dx = entry.dx;
  cell.dy = entry.dy;
  cell.reverse = entry.reverse;
}

TBmpTrace::TEntryEnds TBmpTrace::EntryEndsOf(const TRun& run) const {
  const int32_t left = RunLeft(run);
  return {SnapToGrid(BaseX + left, false) - RampStepsWork,
          SnapToGrid(BaseX + left + RunLength(run) - 1, true) + RampStepsWork};
}

TBmpTrace::TEntry TBmpTrace::EntryFrom(const TCellExit& exit, int32_t y0, const TRun& run) const {
  return EntryAt(exit, y0, EntryEndsOf(run));
}

// Only alternating engraving may enter at the right. From between the ends the nearer one wins,
// and a tie goes left: with ends 100 and 200, exit 160 gives dx 40 and reverse 1, exit 150 gives
// dx -50.
TBmpTrace::TEntry TBmpTrace::EntryAt(const TCellExit& exit, int32_t y0,
                                     const TEntryEnds& ends) const {
  const int32_t leftEntry = ends.left;
  const int32_t rightEntry = ends.right;
  bool right = false;
  if (!gFrameSet.IsTwoWay && !gFrameSet.IsUnidir) {
    if (exit.x <= leftEntry)
      right = false;
    else if (exit.x >= rightEntry)
      right = true;
    else
      right = rightEntry - exit.x < exit.x - leftEntry;
  }
  TEntry entry;
  entry.reverse = right ? 1 : 0;
  entry.dx = (right ? rightEntry : leftEntry) - exit.x;
  entry.dy = (y0 - exit.row) * RowSteps;
  return entry;
}

// Needs dx, dy and reverse of the cells to be settled. Straight moves have no corner and keep
// xFirst 0.
void TBmpTrace::ChooseCornerOrder() {
  auto inside = [&](int64_t col, int64_t row) {
    return col >= 0 && col < Width && row >= 0 && row < Rows;
  };
  for (size_t i = 0; i < Cells.size() && !IsStopped(); ++i) {
    TCell& cell = Cells[i];
    cell.xFirst = 0;
    if (cell.dx == 0 || cell.dy == 0 || CellSize <= 0 || RowSteps <= 0) continue;
    const TCellExit exit = GetCellExit(static_cast<int>(i) - 1);
    // Corner A is reached by moving X first, corner B by moving Y first.
    const int64_t ax = exit.col + int64_t{cell.dx} * EffStepX / CellSize, ay = exit.row;
    const int64_t bx = exit.col, by = exit.row + cell.dy / RowSteps;
    const bool inA = inside(ax, ay), inB = inside(bx, by);
    // If just one corner lies inside the map, the move goes through it.
    if (inA != inB) {
      cell.xFirst = inA ? 1 : 0;
      continue;
    }
    // Otherwise the corner nearer the map's middle wins, a tie going to Y first. On a 100 x 100
    // map, moving from (50, 50) to (90, 80), A is 40 away and B 30, so Y goes first.
    const int64_t distA = std::llabs(ax - Width / 2) + std::llabs(ay - Rows / 2);
    const int64_t distB = std::llabs(bx - Width / 2) + std::llabs(by - Rows / 2);
    cell.xFirst = distA < distB ? 1 : 0;
  }
}

// X steps from the ramped right end of row j to the ramped left start of the next, normally
// negative. With a ramp of 20, a last cell at 500 and a next start at 100, it is 100 - 40 - 500 =
// -440. The last row has no successor and gives 0.
int32_t TBmpTrace::RowGap(const TCell& cell, int j) const {
  if (j < 0 || j + 1 >= cell.nRows) return 0;
  const TRun& run = cell.runs[static_cast<size_t>(j)];
  const TRun& next = cell.runs[static_cast<size_t>(j + 1)];
  return SnapToGrid(BaseX + RunLeft(next), false) - 2 * RampStepsWork -
         SnapToGrid(BaseX + RunLeft(run) + RunLength(run) - 1, true);
}

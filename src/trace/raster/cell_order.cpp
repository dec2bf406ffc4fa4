// Ordering: gaps that are cheaper to engrave through than to move around are bridged for the
// second build, and the tiny cells kept for the end are ordered nearest-first.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "common/motion/step_dividers.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"

void TBmpTrace::BridgeCheapGaps() {
  for (const TCell& cell : Cells) {
    if (IsStopped()) return;
    int64_t total[2] = {0, 0};  // left, right
    bool skip = false;
    for (int j = 0; j < cell.nRows && !skip; ++j) {
      const uint8_t* m = MapRow(cell.y0 + j);
      const TRun& run = cell.runs[static_cast<size_t>(j)];
      const int32_t left = RunLeft(run), end = left + RunLength(run);
      int32_t col = left - 1;
      while (col >= 0 && m[col] == CM_EMPTY) --col;
      total[0] += left - 1 - col;
      skip = col >= 0 && m[col] == CM_BRIDGED;
      col = end;
      while (col < Width && m[col] == CM_EMPTY) ++col;
      total[1] += col - end;
      skip = skip || (col < Width && m[col] == CM_BRIDGED);
    }
    if (skip || (total[0] == 0 && total[1] == 0)) continue;
    const int side = total[0] == 0 || (total[1] != 0 && total[1] < total[0]) ? 1 : 0;
    if (total[side] * CellTime > MoveTime(cell.dx, cell.dy)) continue;
    for (int j = 0; j < cell.nRows; ++j) {
      uint8_t* m = MapRow(cell.y0 + j);
      const TRun& run = cell.runs[static_cast<size_t>(j)];
      const int32_t left = RunLeft(run), end = left + RunLength(run);
      if (side == 0) {
        for (int32_t col = left - 1; col >= 0 && m[col] == CM_EMPTY; --col) m[col] = CM_BRIDGED;
      } else {
        for (int32_t col = end; col < Width && m[col] == CM_EMPTY; ++col) m[col] = CM_BRIDGED;
      }
    }
  }
  EndStage();
}

void TBmpTrace::OrderCells(int first, int last) {
  if (first < 0 || last <= first || static_cast<size_t>(last) >= Cells.size()) {
    EndStage();
    return;
  }
  AxisTimeMemo[0].clear();
  AxisTimeMemo[1].clear();
  // Where each cell may be entered does not depend on where the head comes from.
  std::vector<TEntryEnds> ends(static_cast<size_t>(last - first + 1));
  for (int i = first + 1; i <= last; ++i)
    ends[static_cast<size_t>(i - first)] = EntryEndsOf(Cells[static_cast<size_t>(i)].runs[0]);
  auto leftOf = [&](int32_t i) { return int64_t{ends[static_cast<size_t>(i - first)].left}; };
  // The cells still to be placed, by their first row; a search goes out from the exit row and
  // stops once the row distance alone costs more than the best. Within a row it goes out from
  // the exit's column, the cells sorted by their left entry, and stops once the X move alone
  // costs more. Of cells that cost the same the first in the list wins, whatever the order of
  // the search.
  struct TRowCells {
    std::vector<int32_t> cells;
    int64_t span = 0;   // the most any cell's right entry lies right of its left one
    bool exact = true;  // every cell begins in this row (not clamped into it)
  };
  std::vector<TRowCells> byRow(static_cast<size_t>(std::max(Rows, 1)));
  for (int i = first + 1; i <= last; ++i) {
    const int32_t y0 = Cells[static_cast<size_t>(i)].y0;
    const int32_t row = std::clamp(y0, 0, std::max(Rows - 1, 0));
    TRowCells& r = byRow[static_cast<size_t>(row)];
    r.cells.push_back(i);
    const TEntryEnds& e = ends[static_cast<size_t>(i - first)];
    r.span = std::max(r.span, int64_t{e.right} - e.left);
    r.exact = r.exact && y0 == row;
  }
  for (TRowCells& r : byRow)
    std::sort(r.cells.begin(), r.cells.end(), [&](int32_t a, int32_t b) {
      return leftOf(a) < leftOf(b) || (leftOf(a) == leftOf(b) && a < b);
    });
  // The least X time of a move of at least c steps: beyond the ramp the time grows with the
  // distance, within it not always.
  const bool eitherEnd = !gFrameSet.IsTwoWay && !gFrameSet.IsUnidir;
  const int32_t rampEnd = std::max(RampStepsX, 2);
  const bool prune = PeriodFastX >= 0;
  std::vector<int64_t> xFloor(static_cast<size_t>(rampEnd) + 1);
  if (prune) {
    xFloor[static_cast<size_t>(rampEnd)] = AxisTime(AXIS_X, rampEnd);
    for (int32_t c = rampEnd - 1; c >= 0; --c)
      xFloor[static_cast<size_t>(c)] =
          std::min<int64_t>(xFloor[static_cast<size_t>(c) + 1], AxisTime(AXIS_X, c));
  }
  auto leastXTime = [&](int64_t c) -> int64_t {
    if (c <= 0) return xFloor[0];
    if (c >= rampEnd) return AxisTime(AXIS_X, static_cast<int>(c));
    return xFloor[static_cast<size_t>(c)];
  };
  std::vector<TCell> placed;
  placed.reserve(static_cast<size_t>(last - first + 1));
  placed.push_back(std::move(Cells[static_cast<size_t>(first)]));
  const int64_t delay = int64_t{MoveDelay} + 1;
  const int64_t leastDelay = std::min(delay, 2 * delay);
  const int nRows = static_cast<int>(byRow.size());

  for (int pos = first + 1; pos <= last; ++pos) {
    if (IsStopped()) break;
    const TCellExit exit = CellExitOf(&placed.back());
    const int er = std::clamp(exit.row, 0, nRows - 1);
    int64_t best = std::numeric_limits<int64_t>::max();
    int bestIndex = -1, bestRow = -1;
    TEntry bestMove;
    auto tryCell = [&](int r, int32_t i) {
      const TEntry move = EntryAt(exit, Cells[static_cast<size_t>(i)].y0,
                                  ends[static_cast<size_t>(i - first)]);
      const int k = move.dx != 0 && move.dy != 0 ? 2 : 1;
      const int64_t cost = int64_t{AxisTime(AXIS_X, move.dx)} + AxisTime(AXIS_Y, move.dy) + k * delay;
      if (cost < best || (cost == best && i < bestIndex)) {
        best = cost;
        bestIndex = i;
        bestRow = r;
        bestMove = move;
      }
    };
    auto tryRow = [&](int r) {
      const TRowCells& row = byRow[static_cast<size_t>(r)];
      if (row.cells.empty()) return;
      if (!prune) {
        for (const int32_t i : row.cells) tryCell(r, i);
        return;
      }
      // Move times never fall below 0: a row of clamped cells is bounded by its X times only.
      const int64_t yTime = row.exact ? AxisTime(AXIS_Y, (r - exit.row) * RowSteps) : 0;
      auto tooFar = [&](int64_t xSteps) { return yTime + leastXTime(xSteps) + leastDelay > best; };
      // Cells entered at or right of the exit are entered at their left end.
      const auto mid = std::lower_bound(row.cells.begin(), row.cells.end(), int64_t{exit.x},
                                        [&](int32_t i, int64_t x) { return leftOf(i) < x; });
      for (auto it = mid; it != row.cells.end() && !tooFar(leftOf(*it) - exit.x); ++it)
        tryCell(r, *it);
      // Left of the exit a cell may be entered at its right end, no further right than span.
      const int64_t span = eitherEnd ? row.span : 0;
      for (auto it = mid; it != row.cells.begin();) {
        --it;
        if (tooFar(exit.x - leftOf(*it) - span)) break;
        tryCell(r, *it);
      }
    };
    for (int d = 0;; ++d) {
      const bool up = er - d >= 0, down = er + d < nRows;
      if (!up && !down) break;
      if (bestIndex >= 0 && int64_t{AxisTime(AXIS_Y, d * RowSteps)} + delay > best) break;
      if (up) tryRow(er - d);
      if (down && d > 0) tryRow(er + d);
    }
    if (bestIndex < 0) break;
    auto& bucket = byRow[static_cast<size_t>(bestRow)].cells;
    bucket.erase(std::find(bucket.begin(), bucket.end(), bestIndex));
    TCell& chosen = Cells[static_cast<size_t>(bestIndex)];
    chosen.dx = bestMove.dx;
    chosen.dy = bestMove.dy;
    chosen.reverse = bestMove.reverse;
    chosen.moveTime = MoveTime(chosen.dx, chosen.dy);
    placed.push_back(std::move(chosen));
  }
  // A stopped search leaves the cells not yet placed after the placed ones, in their order.
  for (int i = first + 1; i <= last; ++i) {
    const auto& left = byRow[static_cast<size_t>(
                                 std::clamp(Cells[static_cast<size_t>(i)].y0, 0, nRows - 1))]
                           .cells;
    if (std::find(left.begin(), left.end(), i) != left.end())
      placed.push_back(std::move(Cells[static_cast<size_t>(i)]));
  }
  for (size_t k = 0; k < placed.size(); ++k)
    Cells[static_cast<size_t>(first) + k] = std::move(placed[k]);
  EndStage();
}

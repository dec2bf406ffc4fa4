// The estimated work time of the built cells: their lines with row steps, and their entry moves.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/ports/port_ids.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"

// Adds up the work time of the built cells in timer ticks and turns the sums into milliseconds at
// the end. Each cell keeps its own row time and entry move time. Cells before NOrdered count as
// ordered and the others as deferred, so runs, dx, dy and NOrdered must be set first.
void TBmpTrace::CalcTimes() {
  const double clock = GetTimerClock(GetMainBoardIC());
  // A COM-port controller takes about 150 ms more for every row it is sent.
  const auto port = static_cast<uint32_t>(XOptions.MxPort);
  const double perRow = RowStepTime + (port >= 1 && port <= MX_PORT_MAX_COM ? clock * 150 : 0.0);
  const int passes = gFrameSet.NPasses;
  double lines = 0, moves = 0, ordered = 0, deferred = 0;
  for (size_t i = 0; i < Cells.size(); ++i) {
    TCell& cell = Cells[i];
    double rows = 0;
    for (int j = 0; j < cell.nRows; ++j) {
      const TRun& run = cell.runs[static_cast<size_t>(j)];
      const double b =
          static_cast<double>(std::abs(static_cast<int32_t>(run.count))) * CellTime + 2.0 * RampTimeWork;
      // Two passes count double only in two-way work; three or four count in full, anything else
      // once.
      const int times = (gFrameSet.IsTwoWay && passes == 2) ? 2 : (passes == 4 || passes == 3) ? passes : 1;
      rows += times * b;
      // Ramps cover part of the gap: 100 steps with RampStepsWork 30 leave 40 at PeriodWork, while
      // 50 leave none and cost the ramps alone.
      if (gFrameSet.IsUnidir && j + 1 < cell.nRows)
        rows += static_cast<double>(PeriodWork) * std::max(std::abs(RowGap(cell, j)) - 2 * RampStepsWork, 0) +
                2.0 * RampTimeWork;
      rows += perRow;
    }
    cell.rowsTime = rows;
    cell.moveTime = MoveTime(cell.dx, cell.dy);
    lines += cell.rowsTime;
    moves += cell.moveTime;
    (static_cast<int>(i) < NOrdered ? ordered : deferred) += cell.rowsTime + cell.moveTime;
  }
  LinesMs = lines / clock;
  MovesMs = moves / clock;
  TotalMs = LinesMs + MovesMs;
  AvgMoveMs = Cells.empty() ? 0 : MovesMs / static_cast<double>(Cells.size());
  OrderedMs = ordered / clock;
  DeferredMs = deferred / clock;
  AvgMoveCells = CellTime > 0 ? static_cast<int32_t>(std::ceil(clock * AvgMoveMs / CellTime)) : 0;
}

/*
 * Leads the trace from the last scanned row back up to the start point's row by climbing grid
 * columns. In each round the walk looks for the column that gets highest from the current row,
 * moves sideways to it and then climbs. A first walk accepts only points that lie on their column;
 * if it finds no way to begin, a second one also accepts row ends beside it. The moves go through
 * the trace builder, whose position tells whether a round got anywhere.
 */
#include "surface/build/scan_return.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"
#include "surface/grid/scan_grid.h"
#include "surface/build/scan_trace_frames.h"

namespace {

enum class TWalk { Done, NotFound, Stuck };

constexpr int kStuckRounds = 3;

// A point the probe may pass over: scanned over material; on the grid-aligned rule an end
// point only where it lies on its column.
bool Passable(int32_t c, int32_t r, bool aligned) {
  const TScanGrid& g = gScanGrid;
  const TScanPoint& p = *g.Point(c, r);
  if (p.Flags & SGP_NO_MATERIAL) return false;
  if (p.State == SGP_SCAN) return true;
  // The walk drives to c * StepX, but a row's end sits on the material's edge, so its measured X
  // may differ from that.
  return p.State == SGP_SCAN_END && (!aligned || p.X == int64_t{c} * g.StepX);
}

// The highest row a walk up column c from row reaches, -1 when the column's point in the row
// is not passable.
int32_t Reach(int32_t c, int32_t row, int32_t target, bool aligned) {
  if (!Passable(c, row, aligned)) return -1;
  int32_t r = row;
  while (r - 1 >= target && Passable(c, r - 1, aligned)) --r;
  return r;
}

TWalk Walk(TScanTraceBuilder& b, const TScanTraceGeometry& geo, int32_t row, int32_t target,
           int32_t limitY, bool aligned) {
  const TScanGrid& g = gScanGrid;
  const double startCol = (static_cast<double>(g.StartX) - g.Rect[0]) / (16.0 * g.sg_mkm);
  int idle = 0;
  bool first = true;
  while (row > target) {
    // Starting one row below the current one lets the first passable column win, so best is a real
    // column by the time distances are compared.
    int32_t best = -1, bestRow = row + 1;
    for (int32_t c = 0; c < g.nx; ++c) {
      const int32_t reached = Reach(c, row, target, aligned);
      if (reached < 0) continue;
      // A column that goes all the way ends the search, even if another one is nearer to the
      // start.
      if (reached == target) {
        best = c;
        bestRow = reached;
        break;
      }
      if (reached < bestRow ||
          (reached == bestRow && std::fabs(c - startCol) < std::fabs(best - startCol))) {
        best = c;
        bestRow = reached;
      }
    }
    if (best < 0) return first ? TWalk::NotFound : TWalk::Done;
    first = false;
    const int32_t x = geo.SnapX(best * g.StepX + geo.Left - geo.OfsX);
    // Rows are taken as evenly spaced here, while the last one may lie above its grid line; the
    // limit keeps the way from going below where the scan ended.
    const int32_t y = std::min(bestRow * g.StepY + geo.Top - geo.OfsY, limitY);
    const int32_t x0 = b.X, y0 = b.Y;
    b.AddMove(x, b.Y, geo.MoveFlags);
    b.AddMove(x, y, geo.MoveFlags);
    // When no column gets higher, the same one is chosen again and adds no move, so the count
    // grows until the walk gives up.
    idle = b.X == x0 && b.Y == y0 ? idle + 1 : 0;
    if (idle >= kStuckRounds) return TWalk::Stuck;
    row = bestRow;
  }
  return TWalk::Done;
}

}  // namespace

bool MakeSgReturnMove(TScanTraceBuilder& b, const TScanTraceGeometry& geo) {
  const TScanGrid& g = gScanGrid;
  if (g.RowFirst == INT_MAX || g.sg_mkm <= 0) return true;
  const double rowsDown = (static_cast<double>(g.StartY) - g.Rect[1]) / (16.0 * g.sg_mkm);
  // Rounding up picks the row at or below the start: with a step of 2000 (32000 units), a start
  // 80000 below the top is 2.5 rows down and gives row 3. The clamp keeps it among the scanned
  // rows.
  const int32_t target =
      std::clamp(static_cast<int32_t>(std::ceil(rowsDown)), g.RowFirst, g.RowLast);
  const int32_t limitY = b.Y;
  TWalk w = Walk(b, geo, g.RowLast, target, limitY, true);
  // NotFound comes only from the first round, before a move is added, so the second walk starts
  // from the same place.
  if (w == TWalk::NotFound) w = Walk(b, geo, g.RowLast, target, limitY, false);
  return w != TWalk::Stuck;
}

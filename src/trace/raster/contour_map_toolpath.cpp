// The toolpath drawn on a contour map: each move a line of cells of the contour step, for the
// contour move around everything the tool will cut.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"

namespace {

constexpr int kMsgNoWorkingMoves = 182;

// a / b rounded half away from zero (b > 0).
int64_t MapRoundDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// One move from (x, y) by (dx, dy) toolpath steps: its ends, and a cell at every cell boundary
// it crosses along its longer axis with the cell before that boundary, so that the line has
// no holes however steep it is.
void DrawToolpathMove(TBmpTrace& t, int64_t x, int64_t y, int64_t dx, int64_t dy) {
  t.PlotStepPoint(x, y);
  t.PlotStepPoint(x + dx, y + dy);
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  // Along Y the roles of x and y are exchanged.
  const int64_t s = alongX ? t.CellsPerStepX : t.CellsPerStepY;
  const int64_t a = alongX ? x : y, b = alongX ? y : x;
  const int64_t da = alongX ? dx : dy, db = alongX ? dy : dx;
  const int64_t lo = std::min(a, a + da), hi = std::max(a, a + da);
  for (int64_t g = CeilDiv(lo, s) * s + s; g <= hi; g += s) {
    const int64_t bg = b + (g - a) * db / da;
    if (alongX) {
      t.PlotStepPoint(g, bg);
      if (g - 1 >= lo) t.PlotStepPoint(g - 1, bg);
    } else {
      t.PlotStepPoint(bg, g);
      if (g - 1 >= lo) t.PlotStepPoint(bg, g - 1);
    }
  }
}

}  // namespace

int TBmpTrace::DrawToolpath(int grid, bool workingOnly, bool flip) {
  if (TraceMode == 0) return 0;
  TToolpath& tp = gToolpath;
  int first = 0, last = tp.CmdCount() - 1;
  if (workingOnly) {
    first = tp.FindWorkingCmd(true);
    last = tp.FindWorkingCmd(false);
  }
  const int stepX = tp.Step[0], stepY = tp.Step[1];
  const int contourStep = ContourStepMkm();
  if (first < 0 || last < 0 || first > last || !tp.GetCmd(first) || stepX <= 0 || stepY <= 0 || contourStep <= 0) {
    ErrorWinId(kMsgNoWorkingMoves, 0);
    return 0;
  }

  const int32_t cell = contourStep * 16;
  CellSize = cell;
  CellSizeCopy = cell;
  // A cell is at least one step, however coarse the toolpath's grid.
  CellsPerStepX = std::max(RoundToInt(static_cast<double>(cell) / stepX), 1);
  CellsPerStepY = std::max(RoundToInt(static_cast<double>(cell) / stepY), 1);
  const int64_t spanX = int64_t{tp.Max[0]} - tp.Min[0], spanY = int64_t{tp.Max[1]} - tp.Min[1];
  int64_t width = CeilDiv(MapRoundDiv((spanX + 1) * 16, stepX), CellsPerStepX);
  int64_t rows = CeilDiv(MapRoundDiv((spanY + 1) * 16, stepY), CellsPerStepY);
  const int64_t m = grid > 0 ? int64_t{grid} * 16 / cell : 0;
  if (m > 0) {
    width = m * CeilDiv(width, m) + 1;
    rows = m * (CeilDiv(rows, m) + 1);
  } else {
    width += 1;
    rows += 1;
  }
  FlipRows = flip;
  // Flipped, the row of Y max lands on the map's first row: rows - offset - 1 is the row of
  // Y min.
  FlipOffset = ClampToInt(std::max<int64_t>(0, rows - MapRoundDiv(spanY, contourStep) - 1));
  if (width > INT32_MAX || rows > INT32_MAX) return 0;
  if (!WriteFilledRows(static_cast<int32_t>(width), static_cast<int32_t>(rows), CM_EMPTY)) return 0;

  int64_t x = MapRoundDiv(-int64_t{tp.Min[0]} * 16, stepX);
  int64_t y = MapRoundDiv(-int64_t{tp.Min[1]} * 16, stepY);
  for (int i = 0; i <= last; ++i) {
    if (IsStopped()) return 0;
    const TVecCmd* cmd = tp.GetCmd(i);
    if (!cmd) break;
    if (cmd->IsSpecial()) continue;
    if (i >= first) DrawToolpathMove(*this, x, y, cmd->Dx, cmd->Dy);
    x += cmd->Dx;
    y += cmd->Dy;
  }
  return 1;
}

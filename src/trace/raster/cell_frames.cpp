// The frames of the built cells: the start, each cell's entry move and lines, the end.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/layer_pixels.h"
#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"

namespace {


// One cell of the current layer's picture in mm²; the trace set's cell pitch when there is no
// current layer.
double CellAreaMm2() {
  TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (layer)
    return LayerPixelsToMm(1, LYR_PIX_X, layer->Material) *
           LayerPixelsToMm(1, LYR_PIX_Y, layer->Material);
  // Only the pitch is set on a default material, so the same conversion serves with and without a
  // layer.
  TMaterial material;
  material.CpStep = gFrameSet.CpStep;
  return LayerPixelsToMm(1, LYR_PIX_X, material) * LayerPixelsToMm(1, LYR_PIX_Y, material);
}

// Fields that a caller does not set stay value-initialised, so the callers fill in only what their
// kind of frame needs.
TFrame ZeroFrame(int16_t kind, int32_t line) {
  TFrame f{};
  f.kind = kind;
  f.line = line;
  return f;
}

}  // namespace

// Appends the part of an entry move that runs along one axis. It advances n, curX and curY, so a
// second call for the other axis starts where the first one ended. An axis with no distance to
// cover still gets its frame.
void TBmpTrace::MakeCellMove(TFrameList& list, int& n, const TFrame& base, int axis, int32_t to,
                             int32_t& curX, int32_t& curY, uint16_t flags) const {
  TFrame f = base;
  f.flags = flags;
  f.x = curX;
  f.y = curY;
  f.dx = f.dy = f.dz = 0;
  if (axis == AXIS_X) {
    f.x = to;
    f.dx = to - curX;
  } else {
    f.y = to;
    f.dy = to - curY;
  }
  f.time = MoveDelay + GetMoveTime(axis, axis == AXIS_X ? f.dx : f.dy, false) + 1;
  list.SetFrame(n++, f);
  curX = f.x;
  curY = f.y;
}

// Writes the frames in engraving order while curX and curY follow the head, since a line's time
// depends on where the line before it ended. The answer is 0 without an array or cells, or after a
// stop; the list then has no end frame from this call.
int TBmpTrace::BuildFrames(TFrameList& list) {
  if (!list.HasArray() || Cells.empty() || IsStopped()) return 0;
  const int32_t rectLeft = gFrameSet.Rect.left, rectTop = gFrameSet.Rect.top;
  const bool twoWay = gFrameSet.IsTwoWay != 0, unidir = gFrameSet.IsUnidir != 0;
  const int passes = gFrameSet.NPasses;
  const bool impact = !IsImpactOff();
  const double area = CellAreaMm2();
  // Multiplying before dividing keeps rounding from adding up over the rows: with BaseY 0,
  // CellSize 10 and EffStepY 4, rows 1, 2 and 3 lie at 2, 5 and 7, where a rounded step of 2 would
  // give 2, 4 and 6.
  auto rowY = [&](int row) {
    return static_cast<int32_t>(int64_t{BaseY + row} * CellSize / EffStepY);
  };
  // Both ends lie a ramp's length outside the run, so that the cells themselves are crossed at
  // full speed. rightX takes the run's last column, not the one after it.
  auto leftX = [&](int32_t col) { return SnapToGrid(BaseX + col, false) - RampStepsWork; };
  auto rightX = [&](int32_t col) { return SnapToGrid(BaseX + col, true) + RampStepsWork; };

  int n = 0;
  const TCell& first = Cells.front();
  TFrame start = ZeroFrame(FRM_START, 0);
  start.x = leftX(RunLeft(first.runs[0]));
  start.y = rowY(first.y0);
  start.dx = start.x;
  start.dy = start.y;
  list.SetFrame(n++, start);
  int32_t curX = start.x, curY = start.y;

  // A line's time: the crossing at the engraving speed between its ramps, and the row step
  // when the line ends on the next row.
  auto lineTime = [&](int32_t x, int32_t y) {
    // With 50 ramp steps, a line from 100 to 400 has 300 - 2 * 50 = 200 steps at PeriodWork. A
    // line shorter than its two ramps counts no such steps, only the ramp times.
    int64_t t = int64_t{PeriodWork} * std::max(std::abs(x - curX) - 2 * RampStepsWork, 0) +
                2 * int64_t{RampTimeWork};
    if (y != curY) t += RowStepTime;
    return static_cast<int32_t>(t);
  };
  auto addLine = [&](int32_t line, int32_t x, int32_t y, bool fwd, int32_t bx, int32_t bw,
                     int32_t by) {
    TFrame f = ZeroFrame(FRM_LINE, line);
    f.flags = fwd ? FRF_FWD : 0;
    f.x = x;
    f.y = y;
    // The time must be taken before curX and curY move to the line's end.
    f.time = lineTime(x, y);
    f.l = TFrameLine{bx, bw, by};
    list.SetFrame(n++, f);
    curX = x;
    curY = y;
    // The totals count crossings, not distinct cells: a run of 40 cells crossed three times adds
    // 120.
    gFrameSet.EngrCells += bw;
    gFrameSet.EngrAreaMm2 += bw * area;
  };

  for (size_t i = 0; i < Cells.size(); ++i) {
    if (IsStopped()) return 0;
    const TCell& cell = Cells[i];
    const auto line = static_cast<int32_t>(i);
    // The first cell needs no entry move, because the start frame already stands at its first run.
    if (i > 0 && (cell.dx != 0 || cell.dy != 0)) {
      const int32_t entryX = GetCellExit(line - 1).x + cell.dx;
      // Y comes from the row itself, so it matches the lines that follow exactly.
      const int32_t entryY = rowY(cell.y0);
      // With impact, one frame covers both axes and takes the time stored in the cell. Otherwise
      // each axis gets a frame of its own, in the order xFirst gives, and only the first carries
      // FRF_FIRST.
      if (impact) {
        TFrame f = ZeroFrame(FRM_MOVE, line);
        f.flags = FRF_CELLMOVE | FRF_FIRST | (cell.xFirst ? FRF_XFIRST : 0);
        f.x = entryX;
        f.y = entryY;
        f.dx = cell.dx;
        f.dy = cell.dy;
        f.time = static_cast<int32_t>(cell.moveTime);
        list.SetFrame(n++, f);
        curX = entryX;
        curY = entryY;
      } else {
        const TFrame base = ZeroFrame(FRM_MOVE, line);
        const int firstAxis = cell.xFirst ? AXIS_X : AXIS_Y;
        const int secondAxis = cell.xFirst ? AXIS_Y : AXIS_X;
        MakeCellMove(list, n, base, firstAxis, firstAxis == AXIS_X ? entryX : entryY, curX, curY,
                     FRF_CELLMOVE | FRF_FIRST);
        MakeCellMove(list, n, base, secondAxis, secondAxis == AXIS_X ? entryX : entryY, curX,
                     curY, FRF_CELLMOVE);
      }
    }
    for (int j = 0; j < cell.nRows; ++j) {
      const TRun& run = cell.runs[static_cast<size_t>(j)];
      // The sign of count gives the direction. For columns 10 to 14, a forward run ends at
      // rightX(14) and a backward one at leftX(10).
      const bool fwd = run.count >= 0;
      const int32_t left = RunLeft(run), len = RunLength(run);
      const int32_t farX = fwd ? rightX(left + len - 1) : leftX(left);
      const int32_t nearX = fwd ? leftX(left) : rightX(left + len - 1);
      const int32_t bx = left + rectLeft, by = rectTop + cell.y0 + j;
      const int32_t y = rowY(cell.y0 + j), yNext = rowY(cell.y0 + j + 1);
      // The extra pair goes out and back on the same row, so the last crossing starts at the near
      // end again.
      if (passes == 3) {
        addLine(line, farX, y, fwd, bx, len, by);
        addLine(line, nearX, y, !fwd, bx, len, by);
      }
      // A one-way line ends on the next row and so includes the row step; a two-way line stays on
      // its row for the way back.
      addLine(line, farX, twoWay ? y : yNext, fwd, bx, len, by);
      if (twoWay) {
        if (passes == 4) {
          addLine(line, nearX, y, !fwd, bx, len, by);
          addLine(line, farX, y, fwd, bx, len, by);
        }
        if (static_cast<size_t>(j) < cell.runs2.size()) {
          const TRun& back = cell.runs2[static_cast<size_t>(j)];
          addLine(line, leftX(RunLeft(back)), yNext, false, RunLeft(back) + rectLeft,
                  RunLength(back), by);
        }
      }
      // The last row gets no return, as the next cell's entry move leaves from there. The line
      // before has already stepped down, so dy stays zero.
      if (unidir && j + 1 < cell.nRows) {
        TFrame f = ZeroFrame(FRM_MOVE, line);
        f.flags = FRF_ROWRET | FRF_CELLMOVE;
        f.x = leftX(RunLeft(cell.runs[static_cast<size_t>(j + 1)]));
        f.y = yNext;
        f.dx = RowGap(cell, j);
        f.time = static_cast<int32_t>(
            int64_t{PeriodWork} * std::max(std::abs(f.dx) - 2 * RampStepsWork, 0) +
            2 * int64_t{RampTimeWork});
        list.SetFrame(n++, f);
        curX = f.x;
        curY = f.y;
      }
    }
  }
  list.SetFrame(n, ZeroFrame(FRM_END, static_cast<int32_t>(Cells.size()) - 1));
  return 1;
}

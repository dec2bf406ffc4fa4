// The raster trace drawn on a contour map: its engraving lines as runs of cells and the moves
// between them as a row and a column, so that the outline of everything the trace engraves
// can be walked.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/raster/bmp_trace.h"
#include "trace/trace_kinds.h"

namespace {

// A leg of a move from a to b drawn along a row or a column, when it has a length.
void DrawRowLeg(TBmpTrace& t, int32_t x0, int32_t x1, int32_t row) {
  if (x0 == x1) return;
  t.FillRow(CM_DOT, std::min(x0, x1), row, std::abs(x1 - x0) + 1);
}

void DrawColumnLeg(TBmpTrace& t, int32_t column, int32_t y0, int32_t y1) {
  if (y0 == y1) return;
  t.DrawColumn(column, std::min(y0, y1), std::abs(y1 - y0) + 1);
}

}  // namespace

int TBmpTrace::DrawRasterFrames(bool withRunUp) {
  if (!WriteFilledRows(Width, Rows, CM_EMPTY)) return 0;
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const int32_t runSteps = RampStepsWork;
  // With the run-up drawn the caller widened the map by twice the run-up and one cell.
  const int32_t shift = withRunUp ? RampCells : 0;
  const auto toCell = [this, shift](int32_t x, int32_t y) {
    Txy c = StepsToCell({x, y});
    c.x += shift;
    return c;
  };
  int64_t lastDir = 0;
  bool lines = false;
  const int n = list.GetCount();
  for (int i = 0; i < n; ++i) {
    if (IsStopped()) return 0;
    TFrame f;
    if (!list.GetFrame(i, f)) break;
    // Whatever comes before the first line is the way to the work, not the work.
    if (!lines && f.kind != FRM_LINE) continue;
    lines = true;
    int32_t s[2], e[2];
    list.GetFramePoints(i, s, e);
    if (f.kind == FRM_LINE) {
      lastDir = int64_t{e[0]} - s[0];
      if (s[0] > e[0]) std::swap(s, e);
      if (!withRunUp) {
        s[0] += runSteps;
        e[0] -= runSteps;
      }
      const Txy a = toCell(s[0], s[1]), b = toCell(e[0], e[1]);
      const int32_t length = b.x - a.x + 1;
      if (withRunUp && length > 2 * RampCells) {
        FillRow(CM_RUN_UP, a.x, a.y, RampCells);
        FillRow(CM_DOT, a.x + RampCells, a.y, length - 2 * RampCells);
        FillRow(CM_RUN_UP, b.x - RampCells + 1, a.y, RampCells);
      } else {
        FillRow(CM_DOT, a.x, a.y, length);
      }
    } else if (f.kind == FRM_MOVE) {
      // Without the run-up drawn, the move is taken from where the engraving stopped.
      if (!withRunUp && lastDir != 0) {
        e[0] += runSteps;
        s[0] += lastDir > 0 ? -runSteps : runSteps;
      }
      const Txy a = toCell(s[0], s[1]), b = toCell(e[0], e[1]);
      if (f.flags & FRF_XFIRST) {
        DrawRowLeg(*this, a.x, b.x, a.y);
        DrawColumnLeg(*this, b.x, a.y, b.y);
      } else {
        DrawColumnLeg(*this, a.x, a.y, b.y);
        DrawRowLeg(*this, a.x, b.x, b.y);
      }
    }
  }
  return 1;
}

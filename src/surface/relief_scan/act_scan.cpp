// The relief's answers to the controller's data requests during a relief scan: a scan along X
// over the cells the planner takes in one row, then the move to the next row or the stop.

#include <cstdio>
#include <cstdlib>

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

double CellsToMm(int32_t cells) { return cells * XOptions.ScanOpt.SurfStepS; }

void LogScan(const TRelief& r, int32_t cells, int32_t steps) {
  if (!IsLogOn()) return;
  TLogSinkProc sink = gLogSink.load();
  if (!sink) return;
  char line[320];
  int n = std::snprintf(line, sizeof line, "ACT_SCAN: xc = %3d->%3d (%8.3lf mm / %6d steps); ",
                        r.SegCol, r.PrevCol, CellsToMm(cells), steps);
  if (r.ActCode == ACT_STOP) {
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "ACT_STOP\n");
  } else {
    const int32_t dc = r.CurCol - r.PrevCol, dr = r.CurRow - r.PrevRow;
    std::snprintf(line + n, sizeof line - static_cast<size_t>(n),
                  "ACT_MOVE: (%3d,%3d)->(%3d,%3d), delta = (x%8.3lf, y%8.3lf) mm, "
                  "(x%6d, y%6d) steps\n",
                  r.PrevCol, r.PrevRow, r.CurCol, r.CurRow, CellsToMm(dc), CellsToMm(dr),
                  r.ActRec.X, r.ActRec.Y);
  }
  sink(line, false, true);
}

}  // namespace

void TRelief::ProcessActScan(uint8_t& act, TActData& data) {
  act = ACT_NULL;
  data = TActData{};
  if (!IsOpen()) return;
  if (ActCode != ACT_NULL) {
    act = ActCode;
    data = ActRec;
    ActCode = ACT_NULL;
    ActRec = TActData{};
    return;
  }
  // After a request whose search stopped busy the machine still stands on the previous cell.
  const bool resumeBusy = gReliefPlanner.IsBusy();
  SegCol = resumeBusy ? PrevCol : (CurCol == RELIEF_NO_CELL ? 0 : CurCol);
  SegRow = resumeBusy ? PrevRow : CurRow;
  int32_t joined = 0;
  for (;;) {
    gReliefPlanner.FindNextScanTarget();
    if (gReliefPlanner.IsBusy() || CurCol == RELIEF_NO_CELL || CurRow != PrevRow) break;
    PrevCol = CurCol;
    PrevRow = CurRow;
    ++joined;
  }
  const bool busy = gReliefPlanner.IsBusy();
  // A search that stopped busy before it found a cell leaves nothing to scan: ask again later.
  if (busy && joined == 0) return;
  IsSegStartMeasured = resumeBusy && IsPrevMeasured;
  IsPrevMeasured = busy;
  const int32_t cells = PrevCol - SegCol;
  act = ACT_SCAN;
  data.X = MmToSteps(0, CellsToMm(cells));
  ActRec = TActData{};
  if (busy) {
    // The run ends where it stands; a move of nothing collects its heights.
    ActCode = ACT_MOVE;
  } else if (CurCol != RELIEF_NO_CELL) {
    ActCode = ACT_MOVE;
    ActRec.X = MmToSteps(0, CellsToMm(CurCol - PrevCol));
    ActRec.Y = MmToSteps(1, CellsToMm(CurRow - PrevRow));
  } else {
    ActCode = ACT_STOP;
  }
  LogScan(*this, cells, data.X);
  if (busy) return;
  PrevCol = CurCol == RELIEF_NO_CELL ? 0 : CurCol;
  PrevRow = CurRow;
}

void TRelief::AddScanPoint(int32_t col, int32_t row, int32_t count) {
  // A run must keep to its row, as the link checks before it stores the heights.
  if (count == 0 || row < 0 || row >= Rows || col < 0 || col >= Columns) return;
  const int64_t last = int64_t{col} + (count > 0 ? count - 1 : count + 1);
  if (last < 0 || last >= Columns) return;
  // Every run is kept, however many come between two paints: its heights are settled only as
  // it is drained.
  CurList->push_back(TPtSurf{static_cast<int16_t>(col), static_cast<int16_t>(row),
                             static_cast<int16_t>(count)});
}

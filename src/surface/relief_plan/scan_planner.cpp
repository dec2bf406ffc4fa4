/*
 * Walks a relief's void cells window by window and leaves the next one to measure in the relief's
 * current cell. FindNextScanTarget first carries on the walk of NextScanCell; once that window is
 * used up, it runs through the stages Finish, Search, Fill and Check until a window with a void
 * turns up or the search runs off the grid. Stage, SearchAt and the relief's own fields keep the
 * state between calls, so a call stopped by the budget resumes where it was. An export runs the
 * same loop without a budget and with looser conditions for filling.
 */
#include "surface/relief_plan/scan_planner.h"

#include <cmath>
#include <cstdlib>

#include "common/options/options_record.h"
#include "surface/relief_plan/cell_interpolation.h"
#include "surface/relief_plan/mask_rows.h"

// The constructor only binds gRelief and reads nothing from it, so the two globals may be
// constructed in either order.
TReliefPlanner gReliefPlanner(gRelief);

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v < hi; }

// Where a serpentine walk along the row from col turns: the last column of the lattice through
// col that it reaches inside [left, right), or col itself when its first step leaves them.
int32_t RowEndColumn(int32_t col, int32_t step, int32_t left, int32_t right) {
  if (!InRange(col + step, left, right)) return col;
  // With right at 17, a walk from column 2 at step 4 ends at 2 + 14 / 4 * 4 = 14; the walk back
  // from 14 with left at 0 ends at 14 - 14 / 4 * 4 = 2.
  if (step > 0) return col + (right - 1 - col) / step * step;
  return col - (col - left) / -step * -step;
}

// A filled cell goes into the paint queue as a measured run of one does, so that the painter
// settles it the same way.
void QueueScanPoint(TRelief& rel, int32_t col, int32_t row) { rel.AddScanPoint(col, row, 1); }

}  // namespace

// StepX changes sign at every row end, so only its size counts. No later pass of a window matches:
// the pass after the first is of the other kind, and the ones after that have smaller steps.
bool IsReliefScanPatternOk(const TRelief& relief) {
  return std::abs(relief.StepX) == relief.WinStep && relief.IsDiagPass == relief.IsRefined;
}

void TReliefPlanner::Forget() {
  Window.Clear();
  IsDeferred = false;
  Busy = IsResuming = false;
  Stage = TStage::None;
}

// Inside is asked first because a pass change can put the walk half a step outside the grid.
bool TReliefPlanner::IsWindowVoid(int32_t col, int32_t row) const {
  return Rel.Inside(col, row) && (Rel.MaskAt(col, row) & RM_WINDOW) && Rel.Height(col, row) == 0;
}

// A refined grid has a window step of 2 and even Left and Top, so its walk begins at odd columns
// and rows, the centres of the squares between the old cells.
void TReliefPlanner::FirstCell(int32_t& col, int32_t& row) const {
  const int32_t half = Rel.IsRefined ? Rel.WinStep / 2 : 0;
  col = Rel.Win.Left + half;
  row = Rel.Win.Top + half;
}

void TReliefPlanner::HoldWindow() {
  if (!Window.Holds(Rel, Rel.Win)) Window.Collect(Rel, Rel.Win);
}

void TReliefPlanner::FindNextScanTarget() {
  Work = {Budget, 0};
  Busy = false;
  TRelief& g = Rel;
  if (Stage == TStage::None) {
    if (g.CurCol != RELIEF_NO_CELL) {
      NextScanCell();
      if (g.CurCol != RELIEF_NO_CELL || Busy) return;
    }
    BeginFinish();
  }
  // Between windows the work goes in stages that a busy call leaves to the next call.
  for (;;) {
    switch (Stage) {
      case TStage::Finish:
        if (!Window.FinishSome(g, Work)) return StopBusy();
        Stage = TStage::Search;
        SearchAt = g.SearchRow;
        break;
      case TStage::Search: {
        // The search resumes where the last window began: every cell before it is taken.
        int32_t col = g.Columns;
        for (; SearchAt < g.Rows; ++SearchAt) {
          col = FindMaskClear(g.MaskRow(SearchAt), SearchAt == g.SearchRow ? g.SearchCol : 0,
                              g.Columns, RM_TAKEN);
          if (col < g.Columns) break;
          // A row of 640 columns costs 640 / 32 + 1 = 21 units. SearchAt moves on by hand because
          // the return skips the loop's own increment.
          if (Work.SpendCells(g.Columns)) {
            ++SearchAt;
            return StopBusy();
          }
        }
        if (SearchAt >= g.Rows) {
          g.SearchCol = g.SearchRow = 0;
          g.CurCol = RELIEF_NO_CELL;
          Stage = TStage::None;
          return;
        }
        g.SearchCol = col;
        g.SearchRow = SearchAt;
        Window.BeginFill(g, col, SearchAt);
        Stage = TStage::Fill;
        break;
      }
      case TStage::Fill:
        if (!Window.FillSome(g, Work)) return StopBusy();
        g.Win = Window.FillBox();
        Window.BeginPass();
        Stage = TStage::Check;
        break;
      case TStage::Check: {
        const TScanWindow::TCheck found = Window.CheckSome(g, Work);
        if (found == TScanWindow::TCheck::Busy) return StopBusy();
        // A window without a void needs no walk, but it still has to be marked RM_DONE or the
        // search would find it again.
        if (found == TScanWindow::TCheck::NoVoid) {
          BeginFinish();
          break;
        }
        // Set before the walk begins, so that a busy stop inside NextScanCell is resumed there and
        // not in the stages.
        Stage = TStage::None;
        StartScanWindow();
        // NextScanCell begins by stepping away from the current cell, so the window's first cell
        // has to be looked at here.
        if (IsWindowVoid(g.CurCol, g.CurRow)) {
          if (!g.IsExportFill) return;
          TryInterpolateCell(g.CurCol, g.CurRow);
        }
        NextScanCell();
        if (g.CurCol != RELIEF_NO_CELL || Busy) return;
        BeginFinish();
        break;
      }
      case TStage::None:
        return;
    }
  }
}

void TReliefPlanner::BeginFinish() {
  HoldWindow();
  Window.BeginPass();
  Stage = TStage::Finish;
}

void TReliefPlanner::StopBusy() { Busy = true; }

bool TReliefPlanner::FindVoidInWindow() {
  HoldWindow();
  Window.BeginPass();
  // Its limit is 0, so CheckSome cannot answer Busy.
  TWorkBudget unlimited;
  return Window.CheckSome(Rel, unlimited) == TScanWindow::TCheck::Void;
}

void TReliefPlanner::PrepareScanPlan() {
  TRelief& g = Rel;
  for (int32_t r = 0; r < g.Rows; ++r)
    ReplaceMaskBits(g.MaskRow(r), 0, g.Columns, RM_TRANSIENT, 0);
  Forget();
  g.CurCol = RELIEF_NO_CELL;
  g.CurRow = 0;
  g.PrevCol = g.PrevRow = 0;
  g.SearchCol = g.SearchRow = 0;
  g.IsActive = 1;
  g.Win = {};
  // Otherwise the first HoldWindow would search the whole grid for marks, since Collect takes an
  // empty rectangle for all of it.
  Window.HoldNothing(g, g.Win);
}

void TReliefPlanner::StartScanWindow() {
  TRelief& g = Rel;
  g.IsDiagPass = g.IsRefined;
  const double coarse = XOptions.ScanOpt.SurfStepS0 / XOptions.ScanOpt.SurfStepS;
  // A coarse step finer than the step (or none) scans at the step itself.
  const int32_t a = g.IsRefined ? 2 : std::max(1, static_cast<int32_t>(std::lround(coarse)));
  g.WinStep = g.StepX = g.StepY = a;
  // Has to come before the rectangle changes, as Holds compares it with Win; SetRect below then
  // hands the runs the widened one without collecting them again.
  HoldWindow();
  // At step 4 on a wide grid, columns [5, 18) become [4, 22): the left edge falls on a multiple of
  // the step, and the right one leaves room for a lattice column at or beyond the last window
  // cell.
  g.Win.Left = std::max(0, g.Win.Left / a * a);
  g.Win.Top = std::max(0, g.Win.Top / a * a);
  g.Win.Right = std::min(g.Win.Right + a, g.Columns);
  g.Win.Bottom = std::min(g.Win.Bottom + a, g.Rows);
  Window.SetRect(g.Win);
  FirstCell(g.CurCol, g.CurRow);
  g.IsActive = 1;
  g.LastZ = 0;
  g.LastAngle = 0;
}

// With a window step of 4 the passes are square 4, centres 4, square 2, centres 2 and square 1; a
// refined grid has only centres 2 and square 1. A square pass whose half step is 0 is the last.
void TReliefPlanner::NextScanCell() {
  TRelief& g = Rel;
  if (g.CurCol == RELIEF_NO_CELL) return;
  HoldWindow();
  int32_t firstCol, firstRow;
  FirstCell(firstCol, firstRow);
  // A call that stopped busy goes on as the call it was.
  const bool isFirst = IsResuming ? ResumeFirst
                                  : g.CurCol == firstCol && g.CurRow == firstRow &&
                                        IsReliefScanPatternOk(g);
  IsResuming = false;
  if (isFirst) IsDeferred = false;
  const TReliefRect& w = g.Win;
  int32_t c = g.CurCol, r = g.CurRow;
  for (;;) {
    if (IsDeferred) {
      c = DeferredCol;
      r = DeferredRow;
      IsDeferred = false;
    } else {
      // Cells of the lattice that are no window cells are passed over: a visit would do nothing.
      const int32_t next = Window.NextOnRow(r, c, g.StepX, w.Left, w.Right);
      if (next >= 0) {
        c = next;
      } else {
        // The walk turns at the last lattice column whether or not it is a window cell, so that
        // the next row stays on the same lattice.
        c = RowEndColumn(c, g.StepX, w.Left, w.Right);
        g.StepX = -g.StepX;
        r += g.StepY;
        if (!InRange(r, w.Top, w.Bottom)) {
          r -= g.StepY;
          g.StepY = -g.StepY;
          const int32_t hx = g.StepX / 2, hy = g.StepY / 2;
          if (!g.IsDiagPass) {
            if (hx == 0) {
              g.CurCol = RELIEF_NO_CELL;
              g.CurRow = r;
              return;
            }
            // The steps have already turned, so c - hx lies half a step further on in the old
            // direction; where that leaves the window, the centre on the other side is taken.
            c = InRange(c - hx, w.Left, w.Right) ? c - hx : c + hx;
            r = InRange(r - hy, w.Top, w.Bottom) ? r - hy : r + hy;
          } else {
            g.StepX = hx;
            g.StepY = hy;
            // This may land half a step outside the rectangle; the first turned step leads back
            // in.
            c -= hx;
            r -= hy;
          }
          g.IsDiagPass = !g.IsDiagPass;
          // When the new pass opens with a cell to measure, the previous cell is handed back first
          // and this one waits for the next call.
          if (!isFirst && IsWindowVoid(c, r)) {
            g.CurCol = g.PrevCol;
            g.CurRow = g.PrevRow;
            DeferredCol = c;
            DeferredRow = r;
            IsDeferred = true;
            return;
          }
        }
      }
    }
    TryInterpolateCell(c, r);
    if (IsWindowVoid(c, r)) {
      g.CurCol = c;
      g.CurRow = r;
      return;
    }
    if (Work.Spend(1)) {
      // A long stretch without a cell to measure is worked over several calls.
      g.CurCol = c;
      g.CurRow = r;
      StopBusy();
      IsResuming = true;
      ResumeFirst = isFirst;
      return;
    }
  }
}

bool TReliefPlanner::TryInterpolateCell(int32_t col, int32_t row) {
  TRelief& g = Rel;
  const bool exporting = g.IsExportFill != 0;
  // With a window step of 8 both passes at 8 and the square pass at 4 are measured, and filling
  // starts with the centres at 4. With a window step of 2 the square pass at 1 may already be
  // filled.
  const int32_t s = std::abs(g.StepX);
  // The first passes lay down the coarse shape: their cells are always measured.
  if (!exporting &&
      (s == g.WinStep || (!g.IsDiagPass && s == g.WinStep / 2 && s != 1)))
    return false;
  if (!IsWindowVoid(col, row)) return false;
  const bool diagonal = g.IsDiagPass != 0;
  const TNeighbours n = CollectNeighbours(g, col, row, diagonal ? s / 2 : s, diagonal);
  std::optional<double> angle;
  // Outside an export at least one of the four neighbours must not be interpolated, so that no
  // cell is filled from filled cells alone.
  if (n.NonZero == 4 && (exporting || n.Interpolated <= 3)) {
    std::array<TNormal, 4> normals;
    const int count = CollectNormals(n, normals);
    angle = MaxNormalAngle(std::span<const TNormal>(normals.data(), count));
  }
  const bool fill =
      angle && (exporting || XOptions.ScanOpt.PhiInterpGrad > *angle);
  if (fill) {
    g.StoreHeight(col, row, static_cast<int16_t>(std::abs(n.Centre.Z)));
    if (exporting) {
      g.MaskAt(col, row) |= RM_EXPORT;
    } else {
      QueueScanPoint(g, col, row);
      ++g.NMeasured;
      ++g.NInterp;
    }
  }
  if (!exporting && angle) g.LastAngle = *angle;
  return fill;
}

void TReliefPlanner::FillVoidsForExport() {
  TRelief& g = Rel;
  PrepareScanPlan();
  g.IsExportFill = 1;
  const int64_t budget = Budget;
  // Without a limit no call stops busy. A void that cannot be filled comes back as the current
  // cell, and the next call steps past it, so the loop ends when the search runs out of cells.
  Budget = 0;
  do FindNextScanTarget();
  while (g.CurCol != RELIEF_NO_CELL);
  Budget = budget;
  g.IsExportFill = 0;
}

void TReliefPlanner::ClearExportFill() {
  TRelief& g = Rel;
  for (int32_t r = 0; r < g.Rows; ++r) {
    uint8_t* m = g.MaskRow(r);
    int16_t* h = g.Heights + int64_t{r} * g.Columns;
    // The heights go to 0 before the marks are cleared, because RM_EXPORT is all that tells a
    // filled cell from a measured one.
    for (int32_t c = 0; (c = FindMaskSet(m, c, g.Columns, RM_EXPORT)) < g.Columns; ++c) h[c] = 0;
    ReplaceMaskBits(m, 0, g.Columns, RM_WINDOW | RM_EXPORT | RM_DONE, 0);
  }
  Forget();
}

void FillVoidsForExport() { gReliefPlanner.FillVoidsForExport(); }

void ClearExportFill() { gReliefPlanner.ClearExportFill(); }

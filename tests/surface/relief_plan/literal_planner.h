/*
 * Picks the next cell to scan and leaves it in the relief's CurCol and CurRow, or RELIEF_NO_CELL
 * when no window with work remains. Each call first goes on in the current window; when that is
 * used up, its cells are marked done, a new window is filled from the next free cell, and the walk
 * starts on a coarse grid that gets finer. Cells that can be interpolated are filled on the way
 * and not returned. The window, steps and pass live in the relief, but a postponed cell is kept
 * here, so one object must serve the whole walk.
 */
#pragma once
// The scan planner walked cell by cell over each window's whole rectangle, with the window
// filled cell by cell: slow and plain, the reference the planner's runs are checked against.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "common/options/options_record.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"

class TLiteralPlanner {
 public:
  explicit TLiteralPlanner(TRelief& relief) : G(relief), Cells(relief) {}

  void FindNextScanTarget() {
    if (G.CurCol != RELIEF_NO_CELL) {
      NextScanCell();
      if (G.CurCol != RELIEF_NO_CELL) return;
    }
    for (;;) {
      const TReliefRect all{0, 0, G.Columns, G.Rows};
      const TReliefRect area = G.Win.IsEmpty() ? all : G.Win;
      for (int32_t r = area.Top; r < area.Bottom; ++r)
        for (int32_t c = area.Left; c < area.Right; ++c)
          if (G.MaskAt(c, r) & RM_WINDOW) G.MaskAt(c, r) = uint8_t((G.MaskAt(c, r) & ~RM_WINDOW) | RM_DONE);
      // The search resumes at the last seed: its first row starts at SearchCol, later rows at 0.
      int32_t col = -1, row = G.SearchRow;
      for (; row < G.Rows && col < 0; ++row)
        for (int32_t c = row == G.SearchRow ? G.SearchCol : 0; c < G.Columns; ++c)
          if ((G.MaskAt(c, row) & 0xC1) == 0) {
            col = c;
            break;
          }
      if (col < 0) {
        G.SearchCol = G.SearchRow = 0;
        G.CurCol = RELIEF_NO_CELL;
        return;
      }
      // The outer loop steps on once more after a hit, so a seed in row 3 leaves row at 4.
      --row;
      G.SearchCol = col;
      G.SearchRow = row;
      FillDown(col, row);
      bool isVoid = false;
      for (int32_t r = G.Win.Top; r < G.Win.Bottom; ++r)
        for (int32_t c = G.Win.Left; c < G.Win.Right; ++c)
          if ((G.MaskAt(c, r) & RM_WINDOW) && G.Height(c, r) == 0) isVoid = true;
      // A window without voids needs no scan; the next round marks its cells done and searches on.
      if (!isVoid) continue;
      Start();
      // NextScanCell moves before it tests, so the start cell is tested here. In an export fill it
      // is interpolated, not returned.
      if (WindowVoid(G.CurCol, G.CurRow)) {
        if (!G.IsExportFill) return;
        Cells.TryInterpolateCell(G.CurCol, G.CurRow);
      }
      NextScanCell();
      if (G.CurCol != RELIEF_NO_CELL) return;
    }
  }

 private:
  // The half steps of the walk can leave the grid, so the bounds are tested before the mask is
  // read. The window's rectangle also holds cells that are not part of it, hence the bit.
  bool WindowVoid(int32_t c, int32_t r) const {
    return G.Inside(c, r) && (G.MaskAt(c, r) & RM_WINDOW) && G.Height(c, r) == 0;
  }

  // Every cell reached from the seed moving left, right or down over cells without 0xC1.
  void FillDown(int32_t col, int32_t row) {
    std::deque<std::pair<int32_t, int32_t>> todo{{col, row}};
    G.MaskAt(col, row) |= RM_WINDOW;
    G.Win = {col, row, col + 1, row + 1};
    while (!todo.empty()) {
      auto [c, r] = todo.front();
      todo.pop_front();
      G.Win.Left = std::min(G.Win.Left, c);
      G.Win.Right = std::max(G.Win.Right, c + 1);
      G.Win.Bottom = std::max(G.Win.Bottom, r + 1);
      for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, 1}}) {
        const int32_t x = c + dc, y = r + dr;
        if (!G.Inside(x, y) || (G.MaskAt(x, y) & (0xC1 | RM_WINDOW))) continue;
        // Marked when queued, not when taken out, so no cell is queued twice.
        G.MaskAt(x, y) |= RM_WINDOW;
        todo.emplace_back(x, y);
      }
    }
  }

  void Start() {
    G.IsDiagPass = G.IsRefined;
    // Steps of 0.4 and 0.1 give 4; a ratio that rounds to 0 is raised to 1.
    const int32_t a = G.IsRefined ? 2
                                  : std::max<int32_t>(1, std::lround(XOptions.ScanOpt.SurfStepS0 /
                                                                     XOptions.ScanOpt.SurfStepS));
    G.WinStep = G.StepX = G.StepY = a;
    // The corner is moved back to a multiple of the step, 7 to 4 with step 4, so that windows
    // share one grid.
    G.Win.Left = G.Win.Left / a * a;
    G.Win.Top = G.Win.Top / a * a;
    G.Win.Right = std::min(G.Win.Right + a, G.Columns);
    G.Win.Bottom = std::min(G.Win.Bottom + a, G.Rows);
    G.CurCol = G.Win.Left + (G.IsRefined ? a / 2 : 0);
    G.CurRow = G.Win.Top + (G.IsRefined ? a / 2 : 0);
  }

  // Walks to and fro along the rows, and at the end of a pass turns to the next. A straight pass
  // is followed by a diagonal one, shifted half a step into the middle of the squares; after that
  // the step is halved. From step 4: 4 straight, 4 diagonal, 2 straight, 2 diagonal, 1 straight,
  // end.
  void NextScanCell() {
    if (G.CurCol == RELIEF_NO_CELL) return;
    const int32_t half = G.IsRefined ? G.WinStep / 2 : 0;
    const bool first = G.CurCol == G.Win.Left + half && G.CurRow == G.Win.Top + half &&
                       IsReliefScanPatternOk(G);
    // A cell postponed in an earlier window must not be taken up in this one.
    if (first) Deferred = false;
    const TReliefRect& w = G.Win;
    auto inX = [&](int32_t c) { return c >= w.Left && c < w.Right; };
    auto inY = [&](int32_t r) { return r >= w.Top && r < w.Bottom; };
    int32_t& c = G.CurCol;
    int32_t& r = G.CurRow;
    for (;;) {
      if (Deferred) {
        c = DCol;
        r = DRow;
        Deferred = false;
      } else {
        c += G.StepX;
        if (!inX(c)) {
          c -= G.StepX;
          G.StepX = -G.StepX;
          r += G.StepY;
          if (!inY(r)) {
            r -= G.StepY;
            G.StepY = -G.StepY;
            const int32_t hx = G.StepX / 2, hy = G.StepY / 2;
            if (!G.IsDiagPass) {
              if (hx == 0) {
                c = RELIEF_NO_CELL;
                return;
              }
              c = inX(c - hx) ? c - hx : c + hx;
              r = inY(r - hy) ? r - hy : r + hy;
            } else {
              G.StepX = hx;
              G.StepY = hy;
              c -= hx;
              r -= hy;
            }
            G.IsDiagPass = !G.IsDiagPass;
            // If a new pass begins on a void, the previous cell is returned first, and the void is
            // kept for the next call.
            if (!first && WindowVoid(c, r)) {
              DCol = c;
              DRow = r;
              Deferred = true;
              c = G.PrevCol;
              r = G.PrevRow;
              return;
            }
          }
        }
      }
      // Interpolation comes first, with the steps and pass already set for this cell; only a cell
      // that is still void is returned.
      Cells.TryInterpolateCell(c, r);
      if (WindowVoid(c, r)) return;
    }
  }

  TRelief& G;
  // Only its cell filling is used: it reads the steps and the pass from the relief.
  TReliefPlanner Cells;
  int32_t DCol = 0, DRow = 0;
  bool Deferred = false;
};

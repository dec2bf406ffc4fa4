/*
 * Builds the runs of a scan window and answers questions about them row by row. The runs come
 * either from a fill (BeginFill, then FillSome until it returns true) or from marks already in the
 * mask (Collect). CheckSome and FinishSome share PassRow, so BeginPass has to come before each new
 * pass, while a pass that stopped on its budget is continued without it. NextOnRow relies on the
 * runs of a row being sorted and apart, which both ways of building them ensure.
 */
#include "surface/relief_plan/scan_window.h"

#include <algorithm>

#include "surface/relief_plan/mask_rows.h"

// The seed must be a cell without RM_TAKEN. Only its own stretch of the row is taken; other free
// stretches of that row are left to later windows, even where they join this one further down.
void TScanWindow::BeginFill(TRelief& rel, int32_t col, int32_t row) {
  Runs.clear();
  RowFirst.assign(1, 0);
  Top = row;
  uint8_t* seedRow = rel.MaskRow(row);
  int32_t begin = col;
  while (begin > 0 && (seedRow[begin - 1] & RM_TAKEN) == 0) --begin;
  const int32_t end = FindMaskSet(seedRow, col, rel.Columns, RM_TAKEN);
  SetMaskBits(seedRow, begin, end, RM_WINDOW);
  Runs.push_back({begin, end});
  RowFirst.push_back(1);
  Box = {begin, row, end, row + 1};
  FillRow = row;
  Heights = rel.Heights;
  Rect = Box;
  Valid = true;
}

bool TScanWindow::FillSome(TRelief& rel, TWorkBudget& budget) {
  // Downward only: the runs of each row are found under the runs of the row above, left to
  // right, so that a cursor keeps a cell from being taken twice and the runs come sorted.
  for (; FillRow >= 0 && FillRow + 1 < rel.Rows; ++FillRow) {
    const int32_t r = FillRow;
    const uint32_t first = RowFirst[r - Top], last = RowFirst[r - Top + 1];
    uint8_t* next = rel.MaskRow(r + 1);
    int32_t done = 0, cells = 0;
    // Runs are reached by index, since push_back below may move the vector's storage.
    for (uint32_t i = first; i < last; ++i) {
      const int32_t spanEnd = Runs[i].End;
      cells += spanEnd - Runs[i].Begin;
      // Cells just marked RM_WINDOW still count as free, so done alone keeps them from being taken
      // again. Under a run [3, 8), free stretches [1, 5) and [7, 12) are both taken whole; a next
      // run [10, 14) then starts looking at 12.
      int32_t x = std::max(Runs[i].Begin, done);
      while (x < spanEnd) {
        x = FindMaskClear(next, x, spanEnd, RM_TAKEN);
        if (x >= spanEnd) break;
        int32_t b = x;
        while (b > done && (next[b - 1] & RM_TAKEN) == 0) --b;
        const int32_t e = FindMaskSet(next, x + 1, rel.Columns, RM_TAKEN);
        SetMaskBits(next, b, e, RM_WINDOW);
        Runs.push_back({b, e});
        Box.Left = std::min(Box.Left, b);
        Box.Right = std::max(Box.Right, e);
        done = x = e;
      }
    }
    // Nothing was added below this row, so the region is whole.
    if (Runs.size() == last) break;
    RowFirst.push_back(static_cast<uint32_t>(Runs.size()));
    Box.Bottom = r + 2;
    if (budget.SpendCells(cells)) {
      // The row is finished, and the return would skip the loop's increment.
      ++FillRow;
      Rect = Box;
      return false;
    }
  }
  FillRow = -1;
  Rect = Box;
  return true;
}

void TScanWindow::Collect(const TRelief& rel, const TReliefRect& rect) {
  const TReliefRect area = rect.IsEmpty() ? TReliefRect{0, 0, rel.Columns, rel.Rows} : rect;
  const int32_t left = std::max(area.Left, 0), right = std::min(area.Right, rel.Columns);
  const int32_t top = std::max(area.Top, 0), bottom = std::min(area.Bottom, rel.Rows);
  Top = top;
  RowFirst.assign(1, 0);
  Runs.clear();
  for (int32_t r = top; r < bottom; ++r) {
    const uint8_t* m = rel.MaskRow(r);
    int32_t x = left;
    while ((x = FindMaskSet(m, x, right, RM_WINDOW)) < right) {
      const int32_t e = FindMaskClear(m, x + 1, right, RM_WINDOW);
      Runs.push_back({x, e});
      x = e;
    }
    // Rows without a run get an entry too, so that a row's index stays its distance from Top.
    RowFirst.push_back(static_cast<uint32_t>(Runs.size()));
  }
  Heights = rel.Heights;
  // Kept as given, not clipped, so that Holds finds it equal to the relief's window the next time.
  Rect = rect;
  Valid = true;
  FillRow = -1;
  PassRow = 0;
}

// Only the address of the heights and the rectangle are compared. Marks changed elsewhere go
// unnoticed, so whoever changes them has to call Clear or HoldNothing.
bool TScanWindow::Holds(const TRelief& rel, const TReliefRect& rect) const {
  return Valid && Heights == rel.Heights && Rect == rect;
}

void TScanWindow::BeginPass() {
  PassRow = 0;
}

TScanWindow::TCheck TScanWindow::CheckSome(const TRelief& rel, TWorkBudget& budget) {
  for (; PassRow + 1 < RowFirst.size(); ++PassRow) {
    const int16_t* h = rel.Heights + int64_t{Top + static_cast<int32_t>(PassRow)} * rel.Columns;
    int32_t cells = 0;
    for (uint32_t k = RowFirst[PassRow]; k < RowFirst[PassRow + 1]; ++k) {
      // PassRow stays on this row, so a repeated check without BeginPass looks at it again.
      if (FindZeroHeight(h, Runs[k].Begin, Runs[k].End) < Runs[k].End) return TCheck::Void;
      cells += Runs[k].End - Runs[k].Begin;
    }
    if (budget.SpendCells(cells)) {
      ++PassRow;
      return TCheck::Busy;
    }
  }
  return TCheck::NoVoid;
}

bool TScanWindow::FinishSome(TRelief& rel, TWorkBudget& budget) {
  for (; PassRow + 1 < RowFirst.size(); ++PassRow) {
    uint8_t* m = rel.MaskRow(Top + static_cast<int32_t>(PassRow));
    int32_t cells = 0;
    for (uint32_t k = RowFirst[PassRow]; k < RowFirst[PassRow + 1]; ++k) {
      ReplaceMaskBits(m, Runs[k].Begin, Runs[k].End, RM_WINDOW, RM_DONE);
      cells += Runs[k].End - Runs[k].Begin;
    }
    if (budget.SpendCells(cells)) {
      ++PassRow;
      return false;
    }
  }
  // The rectangle holds no window cell any more: the empty runs still describe it.
  Runs.clear();
  RowFirst.assign(1, 0);
  PassRow = 0;
  return true;
}

void TScanWindow::Clear() {
  Runs.clear();
  RowFirst.assign(1, 0);
  FillRow = -1;
  PassRow = 0;
  Valid = false;
}

void TScanWindow::HoldNothing(const TRelief& rel, const TReliefRect& rect) {
  Clear();
  Heights = rel.Heights;
  Rect = rect;
  Valid = true;
}

const TScanWindow::TRun* TScanWindow::RowBegin(int32_t row) const {
  const int64_t i = int64_t{row} - Top;
  if (i < 0 || i + 1 >= static_cast<int64_t>(RowFirst.size())) return nullptr;
  return Runs.data() + RowFirst[i];
}

// Has no range check of its own: the row must be one for which RowBegin gave a run pointer.
const TScanWindow::TRun* TScanWindow::RowEnd(int32_t row) const {
  return Runs.data() + RowFirst[row - Top + 1];
}

int32_t TScanWindow::NextOnRow(int32_t row, int32_t col, int32_t step, int32_t left,
                               int32_t right) const {
  const TRun* first = RowBegin(row);
  // A walk that begins outside the columns ends its row at its first step.
  if (!first || col + step < left || col + step >= right) return -1;
  const TRun* last = RowEnd(row);
  if (step > 0) {
    const int32_t from = col + step;
    const TRun* run = std::upper_bound(first, last, from,
                                       [](int32_t c, const TRun& x) { return c < x.End; });
    for (; run != last; ++run) {
      int32_t c = from;
      // Rounds up to the lattice. From column 2 at step 4, from is 6; a run [7, 9) gives 10 and is
      // missed, and the next run [13, 20) gives 6 + 10 / 4 * 4 = 14, which is returned.
      if (c < run->Begin) c += (run->Begin - c + step - 1) / step * step;
      if (c >= right) return -1;
      if (c < run->End) return c;
    }
    return -1;
  }
  const int32_t s = -step;
  const int32_t from = col - s;
  // The last run that begins at or left of from.
  const TRun* run = std::upper_bound(first, last, from,
                                     [](int32_t c, const TRun& x) { return c < x.Begin; });
  while (run != first) {
    --run;
    int32_t c = from;
    // The same rounding downward, to at most End - 1. From column 14 at step -4, from is 10, and a
    // run [3, 8) gives 10 - 6 / 4 * 4 = 6.
    if (c >= run->End) c -= (c - run->End + 1 + s - 1) / s * s;
    if (c < left) return -1;
    if (c >= run->Begin) return c;
  }
  return -1;
}

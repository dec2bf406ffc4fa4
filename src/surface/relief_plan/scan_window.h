#pragma once
// The cells of the scan window being worked, kept as runs per row beside their RM_WINDOW bits:
// a pass steps from one window cell to the next without walking the cells of the window's
// rectangle that belong to no window (outside, detail-masked or inside an enclosed window), so
// that each cell is visited a bounded number of times however windows nest.

#include <cstdint>
#include <vector>

#include "surface/relief/relief.h"

// Cells a new window may not take: outside, finished, detail-masked.
inline constexpr uint8_t RM_TAKEN = RM_OUTSIDE | RM_DONE | RM_DETAIL;

// How much work a call may do before it stops busy: cells visited one by one count 1 each,
// cells crossed a row at a time (fill, checks, marks, search) a thirty-second each.
struct TWorkBudget {
  int64_t Limit = 0;  // 0: no limit
  int64_t Used = 0;
  // True when the limit is reached.
  bool Spend(int64_t units) {
    Used += units;
    return Limit > 0 && Used >= Limit;
  }
  bool SpendCells(int64_t cells) { return Spend(cells / 32 + 1); }
};

class TScanWindow {
 public:
  // The window's fill, worked a row at a time: the region of cells without RM_TAKEN downward
  // from the seed (its row and the rows below) is marked RM_WINDOW. FillSome goes on until the
  // region is whole (true) or the budget is spent (false).
  void BeginFill(TRelief& rel, int32_t col, int32_t row);
  bool FillSome(TRelief& rel, TWorkBudget& budget);
  // The bounding rectangle of the cells filled.
  const TReliefRect& FillBox() const { return Box; }
  // Takes the cells carrying RM_WINDOW in the rectangle (the whole grid when it is empty) as the
  // window: a planner state taken over from elsewhere, or a window left by an earlier run.
  void Collect(const TRelief& rel, const TReliefRect& rect);
  // Takes the rectangle as holding no window cell: every mark was just cleared.
  void HoldNothing(const TRelief& rel, const TReliefRect& rect);
  // Whether the runs describe this relief's window of that rectangle.
  bool Holds(const TRelief& rel, const TReliefRect& rect) const;
  // The rectangle the window's passes now run over (the fill's box widened to the lattice).
  void SetRect(const TReliefRect& rect) { Rect = rect; }

  // Row-at-a-time passes over the window's cells, each begun with BeginPass: whether a window
  // cell has height 0, and RM_WINDOW turned into RM_DONE on every window cell (true when done;
  // the window is then empty).
  enum class TCheck { Void, NoVoid, Busy };
  void BeginPass();
  TCheck CheckSome(const TRelief& rel, TWorkBudget& budget);
  bool FinishSome(TRelief& rel, TWorkBudget& budget);
  void Clear();

  // The next column of the lattice through col with the signed step on the row that is a window
  // cell, walking from col (not col itself) while inside [left, right); -1 when there is none.
  int32_t NextOnRow(int32_t row, int32_t col, int32_t step, int32_t left, int32_t right) const;

 private:
  struct TRun {
    int32_t Begin, End;
  };
  const TRun* RowBegin(int32_t row) const;
  const TRun* RowEnd(int32_t row) const;

  std::vector<TRun> Runs;
  // Runs of row Top + i are Runs[RowFirst[i] .. RowFirst[i + 1]).
  std::vector<uint32_t> RowFirst;
  int32_t Top = 0;
  TReliefRect Box;
  // The row whose runs the fill extends next, -1 when no fill is under way.
  int32_t FillRow = -1;
  // The next row of the pass under way.
  size_t PassRow = 0;
  // What the runs were built for.
  const int16_t* Heights = nullptr;
  TReliefRect Rect;
  bool Valid = false;
};

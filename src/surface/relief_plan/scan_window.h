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

class TScanWindow {
 public:
  // Fills the region of cells without RM_TAKEN downward from the seed (its row and the rows
  // below), marks them RM_WINDOW and returns their bounding rectangle.
  TReliefRect Fill(TRelief& rel, int32_t col, int32_t row);
  // Takes the cells carrying RM_WINDOW in the rectangle (the whole grid when it is empty) as the
  // window: a planner state taken over from elsewhere, or a window left by an earlier run.
  void Collect(const TRelief& rel, const TReliefRect& rect);
  // Whether the runs describe this relief's window of that rectangle.
  bool Holds(const TRelief& rel, const TReliefRect& rect) const;
  // The rectangle the window's passes now run over (the fill's box widened to the lattice).
  void SetRect(const TReliefRect& rect) { Rect = rect; }
  // Whether a window cell has height 0.
  bool HasVoid(const TRelief& rel) const;
  // RM_WINDOW becomes RM_DONE on every window cell; the window is then empty.
  void Finish(TRelief& rel);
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
  // What the runs were built for.
  const int16_t* Heights = nullptr;
  TReliefRect Rect;
  bool Valid = false;
};

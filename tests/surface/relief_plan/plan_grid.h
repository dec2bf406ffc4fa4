#pragma once
// A relief in memory for the planner's tests: its heights and mask bytes in vectors, the
// relief's addressing over them, and a scan driven as data requests drive it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"

class TPlanGrid {
 public:
  TPlanGrid(int32_t columns, int32_t rows)
      : HeightCells(size_t(columns) * rows), MaskBytes(size_t(ReliefStride(columns)) * rows) {
    Rel.Columns = columns;
    Rel.Stride = ReliefStride(columns);
    Rel.Rows = rows;
    Rel.Heights = HeightCells.data();
    Rel.Mask = MaskBytes.data();
    Rel.CurCol = RELIEF_NO_CELL;
  }
  ~TPlanGrid() {
    Rel.Heights = nullptr;
    Rel.Mask = nullptr;
  }
  TPlanGrid(const TPlanGrid&) = delete;
  TPlanGrid& operator=(const TPlanGrid&) = delete;

  // Runs the scan to its end: each cell handed out void gets surface(c, r) (negative) as the
  // machine would measure it, and becomes the previous cell. Returns the cells measured in
  // order; stops after limit calls.
  std::vector<std::pair<int32_t, int32_t>> Scan(
      TReliefPlanner& planner, const std::function<int16_t(int32_t, int32_t)>& surface,
      int limit = 1000000) {
    std::vector<std::pair<int32_t, int32_t>> measured;
    for (int i = 0; i < limit; ++i) {
      planner.FindNextScanTarget();
      if (planner.IsBusy()) continue;
      if (Rel.CurCol == RELIEF_NO_CELL) return measured;
      if (Rel.Height(Rel.CurCol, Rel.CurRow) == 0) {
        Rel.Height(Rel.CurCol, Rel.CurRow) = surface(Rel.CurCol, Rel.CurRow);
        measured.emplace_back(Rel.CurCol, Rel.CurRow);
      }
      Rel.PrevCol = Rel.CurCol;
      Rel.PrevRow = Rel.CurRow;
    }
    measured.emplace_back(-1, -1);
    return measured;
  }

  std::vector<int16_t> HeightCells;
  std::vector<uint8_t> MaskBytes;
  TRelief Rel;
};

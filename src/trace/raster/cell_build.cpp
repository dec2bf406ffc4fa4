// Building a raster trace: the map is cut into cells, the cells ordered, and their times summed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "raster/pictures/img_file.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_keep.h"
#include "trace/raster/cell_map_rows.h"

namespace {


// With 20 cells per mm a single row of 20 cells is put off, while one of 21, or any cell of two
// rows, is not.
bool IsDeferrable(const TCell& cell) {
  return cell.nRows == 1 && cell.runCells <= gFrameSet.CellsPerMm;
}

}  // namespace

// Returns 0 when the map cannot be loaded or the build was stopped; after a stop, Cells may hold
// only part of the layer.
int TBmpTrace::Build(bool rowsOnly, int tag) {
  const auto start = std::chrono::steady_clock::now();
  Tag = tag;
  if (!LoadCellMap()) return 0;
  Runs.assign(static_cast<size_t>(Rows), TRun{0, 0});
  MarkRows(rowsOnly);
  if (rowsOnly) {
    BuildCells(false);
  } else {
    DropLooseBridges();
    FillHoles(HoleCells);
    BuildCells(true);
    const auto firstCount = static_cast<int32_t>(Cells.size());
    // Second pass: gaps cheaper to engrave through than to move around are bridged, and the
    // cells are built again over the joined rows.
    BridgeCheapGaps();
    FillHoles(HoleCells);
    // Cleared only now, after the gaps between the first pass's cells have been bridged.
    Cells.clear();
    for (int row = 0; row < Rows && !IsStopped(); ++row) {
      uint8_t* m = MapRow(row);
      // The first build left its cells at CM_TAKEN, which no longer counts as to be crossed.
      // Raising them to CM_BRIDGED lets the second build find them again.
      for (int col = 0; col < Width; ++col)
        if (m[col] == CM_TAKEN) m[col] = CM_BRIDGED;
    }
    BuildCells(true);
    // The change in the number of cells, not a count: 120 cells, then 90, give -30.
    NCellsPass2 = static_cast<int32_t>(Cells.size()) - firstCount;
  }
  ChooseCornerOrder();
  CalcTimes();
  BuildMs = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
  std::vector<TRun>().swap(Runs);
  // The map goes back to its keeper when there is one; otherwise the file is unmapped and deleted.
  if (File && Keep)
    Keep->TakeBack(*this);
  else if (File)
    SetMapFile(nullptr);
  return IsStopped() ? 0 : 1;
}

void TBmpTrace::TakeCellRuns(const TCell& cell) {
  auto take = [&](const std::vector<TRun>& runs) {
    for (size_t j = 0; j < runs.size(); ++j) {
      uint8_t* m = MapRow(cell.y0 + static_cast<int>(j));
      const int n = RunLength(runs[j]);
      const int left = runs[j].count >= 0 ? runs[j].start : runs[j].start + runs[j].count;
      SetMarked(m + left, n, CM_TAKEN);
      const int row = cell.y0 + static_cast<int>(j);
      // A run starts at the top only if nothing above it is left to cross, so taking cells also
      // changes the row below. Taking columns 10 to 14 reopens 9 to 15 in both rows, since
      // neighbouring runs may now begin or end there.
      ReopenTopSearch(row, left - 1, left + n);
      ReopenTopSearch(row + 1, left - 1, left + n);
    }
  };
  take(cell.runs);
  if (gFrameSet.IsTwoWay) take(cell.runs2);
}

// Takes cells off the map until no start is found. With nearest, specks are kept back and ordered
// at the end, so that they do not pull the head about while the larger cells are chained.
void TBmpTrace::BuildCells(bool nearest) {
  Cells.clear();
  gFrameSet.NCells = 0;
  NCuts = 0;
  NOrdered = 0;
  StartSearch();
  int64_t total = 0;
  for (int row = 0; row < Rows; ++row) total += CountMarked(MapRow(row), Width);
  // Keeps the percentage below from dividing by zero on an empty map.
  total = std::max<int64_t>(total, 1);
  int64_t done = 0;
  const bool twoWay = gFrameSet.IsTwoWay != 0;
  // Deferred cells are kept apart while the ordered ones grow, then follow them.
  std::vector<TCell> deferred;

  while (!IsStopped()) {
    gFrameSet.StagePercent = done >= total ? 100 : static_cast<int32_t>(done * 100 / total);
    int col = 0, row = 0;
    // Deferred cells are not in Cells yet, so NOrdered - 1 is the last ordered cell, or -1 for the
    // start position.
    const bool found = nearest ? NearestStart(NOrdered - 1, col, row) : NextStartScan(col, row);
    if (!found) break;
    TCell cell;
    cell.y0 = row;
    cell.nRows = GrowCell(col, row);
    cell.runs.assign(Runs.begin() + row, Runs.begin() + row + cell.nRows);
    for (const TRun& run : cell.runs) cell.runCells += RunLength(run);
    ++gFrameSet.NCells;

    bool isDeferred = nearest && IsDeferrable(cell);
    if (!isDeferred) {
      CalcCellMove(NOrdered - 1, cell);
      cell.moveTime = MoveTime(cell.dx, cell.dy);
    }
    if (!gFrameSet.IsUnidir) {
      CutOn = 1;
      if (twoWay)
        ShapeTwoWay(cell);
      else
        ShapeSerpentine(cell);
    }
    // Shaping can cut every row away; such a cell is uncounted again and takes nothing from the
    // map.
    if (cell.nRows == 0) {
      --gFrameSet.NCells;
      continue;
    }
    TakeCellRuns(cell);
    done += twoWay ? std::max(cell.runCells, cell.runCells2) : cell.runCells;
    // Asked a second time because shaping may have cut a larger cell down to a speck.
    if (!isDeferred && nearest && IsDeferrable(cell)) isDeferred = true;
    if (isDeferred) {
      deferred.push_back(std::move(cell));
    } else {
      Cells.push_back(std::move(cell));
      ++NOrdered;
    }
  }
  for (TCell& cell : deferred) Cells.push_back(std::move(cell));
  EndStage();

  // Nothing was deferred, or there is a single cell: the two further stages are ended at once so
  // that the progress still moves on.
  if (Cells.size() < 2 || Cells.size() == static_cast<size_t>(NOrdered)) {
    EndStage();
    EndStage();
    return;
  }
  TCell& first = Cells[static_cast<size_t>(NOrdered)];
  // The first deferred cell is entered from the last ordered one, and its move is set before the
  // rest are put in order.
  CalcCellMove(NOrdered - 1, first);
  first.moveTime = MoveTime(first.dx, first.dy);
  OrderCells(NOrdered, static_cast<int>(Cells.size()) - 1);
  if (!gFrameSet.IsUnidir) {
    // The runs of these cells are marked as taken themselves by now, so cutting is switched off
    // while they are shaped again for their new order.
    CutOn = 0;
    for (size_t i = static_cast<size_t>(NOrdered); i < Cells.size() && !IsStopped(); ++i) {
      if (twoWay)
        ShapeTwoWay(Cells[i]);
      else
        ShapeSerpentine(Cells[i]);
    }
  }
  EndStage();
}

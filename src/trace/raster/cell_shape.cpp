// Shaping a cell's rows into the head's path: serpentine rows stretched so that every turn is a
// pure row step, or two-way rows with their return runs; a row that runs into a cell taken
// before ends the cell there.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_rows.h"

namespace {


TRun Forward(int32_t left, int32_t end) {
  return TRun{static_cast<int16_t>(left), static_cast<int16_t>(end - left)};
}
TRun Backward(int32_t left, int32_t end) {
  return TRun{static_cast<int16_t>(end), static_cast<int16_t>(left - end)};
}

int32_t SumRuns(const std::vector<TRun>& runs) {
  int32_t sum = 0;
  for (const TRun& run : runs) sum += RunLength(run);
  return sum;
}

}  // namespace

void TBmpTrace::ShapeSerpentine(TCell& cell) {
  const auto n = static_cast<size_t>(cell.nRows);
  std::vector<int32_t> left(n), end(n);
  for (size_t i = 0; i < n; ++i) {
    left[i] = RunLeft(cell.runs[i]);
    end[i] = left[i] + RunLength(cell.runs[i]);
  }
  bool backward = cell.reverse != 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n) {
      if (backward) {
        if (left[i] < left[i + 1])
          left[i + 1] = left[i];
        else
          left[i] = left[i + 1];
      } else {
        if (end[i] < end[i + 1])
          end[i] = end[i + 1];
        else
          end[i + 1] = end[i];
      }
    }
    cell.runs[i] = backward ? Backward(left[i], end[i]) : Forward(left[i], end[i]);
    if (CutAtTaken(cell, static_cast<int>(i), false)) break;
    backward = !backward;
  }
  cell.runCells = SumRuns(cell.runs);
}

void TBmpTrace::ShapeTwoWay(TCell& cell) {
  const auto n = static_cast<size_t>(cell.nRows);
  // The runs as the cell grew, before any stretching.
  std::vector<int32_t> left(n), end(n);
  for (size_t i = 0; i < n; ++i) {
    left[i] = RunLeft(cell.runs[i]);
    end[i] = left[i] + RunLength(cell.runs[i]);
    cell.runs[i] = Forward(left[i], end[i]);
  }
  cell.runs2.assign(n, TRun{0, 0});
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n && left[i] < left[i + 1]) {
      cell.runs2[i] = Backward(left[i], end[i]);
      cell.runs[i + 1] = Forward(left[i], end[i + 1]);
    } else if (i + 1 < n) {
      cell.runs2[i] = Backward(left[i + 1], end[i]);
    } else {
      cell.runs2[i] = Backward(left[i], end[i]);
    }
    if (CutAtTaken(cell, static_cast<int>(i), false) || CutAtTaken(cell, static_cast<int>(i), true))
      break;
  }
  cell.runCells = SumRuns(cell.runs);
  cell.runCells2 = SumRuns(cell.runs2);
}

bool TBmpTrace::CutAtTaken(TCell& cell, int j, bool returnRuns) {
  if (!CutOn) return false;
  const auto row = static_cast<size_t>(j);
  TRun& run = returnRuns ? cell.runs2[row] : cell.runs[row];
  const uint8_t* m = MapRow(cell.y0 + j);
  const int32_t n = RunLength(run);
  // The cells the run keeps, in its own direction, before the first taken one.
  int32_t kept = n;
  if (run.count >= 0) {
    kept = FindValue(m + run.start, n, CM_TAKEN);
  } else {
    const int32_t last = FindLastValue(m + run.start - n, n, CM_TAKEN);
    if (last >= 0) kept = n - 1 - last;
  }
  if (kept == n) return false;
  run.count = static_cast<int16_t>(run.count >= 0 ? kept : -kept);
  // A cut forward run of a two-way row returns over what is left of it, not over the taken
  // cells beyond.
  if (!returnRuns && row < cell.runs2.size())
    cell.runs2[row] = Backward(run.start, run.start + kept);
  const int32_t keep = kept > 0 ? j + 1 : j;
  cell.nRows = keep;
  cell.runs.resize(static_cast<size_t>(keep));
  if (!cell.runs2.empty()) cell.runs2.resize(static_cast<size_t>(keep));
  ++NCuts;
  return true;
}

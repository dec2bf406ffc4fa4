#include "surface/relief_scan/scan_runs.h"

#include <cstdlib>

#include "surface/relief/relief.h"

namespace {

// Raises every height so that the highest is -1: the measured heights of a scan stay negative.
void LowerHeights(TRelief& r) {
  if (r.ZHigh < 0) return;
  const int32_t by = int32_t{r.ZHigh} + 1;
  const int64_t n = r.CellCount();
  for (int64_t i = 0; i < n; ++i) {
    int16_t& h = r.Heights[i];
    if (h != 0) h = static_cast<int16_t>(h - by);
  }
  r.ZOffset = static_cast<int16_t>(r.ZOffset - by);
  r.ZLow = static_cast<int16_t>(r.ZLow - by);
  r.ZHigh = -1;
}

// One cell of a run: the value as the painter stores it.
int16_t TakeCell(TRelief& r, int16_t& cell, bool& whole) {
  if (cell == SCAN_NO_READING) {
    cell = 0;
    whole = true;
    return 0;
  }
  const int32_t sum = int32_t{cell} + r.ZOffset;
  cell = static_cast<int16_t>(sum == 0 ? 1 : sum);
  if (cell < r.ZLow) {
    r.ZLow = cell;
    whole = true;
  }
  if (cell > r.ZHigh) {
    r.ZHigh = cell;
    whole = true;
  }
  return cell;
}

}  // namespace

bool TakeScanRuns(TRelief& r, TTakenScanRuns& out) {
  out.Cells.clear();
  out.Whole = false;
  out.LastZ = r.LastZ;
  out.LastAngle = r.LastAngle;
  out.Measured = r.NMeasured;
  out.ScanStart = r.NScanStart;
  out.Unmasked = r.NUnmasked;
  out.ZUnit = r.ZUnit;
  out.Low = r.ZLow;
  out.High = r.ZHigh;
  if (r.NMeasured == r.NPainted || !r.IsOpen()) return false;
  r.NPainted = r.NMeasured;
  std::vector<TPtSurf>& drained = *r.CurList;
  r.CurList = r.CurList == &r.ListA ? &r.ListB : &r.ListA;
  for (size_t k = 0; k < drained.size(); ++k) {
    const TPtSurf& run = drained[k];
    // Runs past the ones a paint draws are settled all the same, and shown by the next whole
    // picture.
    const bool painted = k < RELIEF_PAINTED_RUNS;
    const int32_t n = std::abs(int32_t{run.Count});
    const int32_t dir = run.Count < 0 ? -1 : 1;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t c = run.Col + i * dir;
      // The queue keeps its runs inside their rows; a grid opened again since is smaller.
      if (!r.Inside(c, run.Row)) break;
      const int16_t v = TakeCell(r, r.Height(c, run.Row), out.Whole);
      if (painted) out.Cells.push_back({c, run.Row, v});
    }
  }
  drained.clear();
  if (out.Whole) LowerHeights(r);
  out.Low = r.ZLow;
  out.High = r.ZHigh;
  return true;
}

/*
 * Passes scan rows between the work loop and the global grid through the grid's buffers BufX and
 * BufZ. A count's sign gives the row's direction, so both methods size their copies by its
 * magnitude.
 */
#include "surface/grid/scan_row_services.h"

#include <algorithm>
#include <cstdlib>

#include "surface/grid/scan_grid.h"

bool TScanGridRowServices::SetScanBufX(const TFrame& frame, TScanRowX& row) {
  int32_t n = 0;
  // On refusal the caller's row is left as it was.
  if (!gScanGrid.SetScanBufX(frame, n)) return false;
  row.X = frame.dx;
  row.Y = frame.dy;
  row.Count = n;
  const size_t count = static_cast<size_t>(std::llabs(static_cast<int64_t>(n)));
  row.Xs.assign(gScanGrid.BufX.begin(), gScanGrid.BufX.begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

bool TScanGridRowServices::ReadScanBufZ(int32_t row, const std::vector<int32_t>& z,
                                        int32_t count) {
  const size_t n = static_cast<size_t>(std::llabs(static_cast<int64_t>(count)));
  if (n > z.size()) return false;
  // BufZ must hold the readings before the grid's own method runs; it grows here but is not
  // shrunk.
  if (gScanGrid.BufZ.size() < n) gScanGrid.BufZ.resize(n);
  std::copy(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(n), gScanGrid.BufZ.begin());
  return gScanGrid.ReadScanBufZ(row, count) != 0;
}

/*
 * Keeps the loaded flag in an atomic; deleting closes gScanGrid if open and clears the flag in
 * either case.
 */
#include "surface/scan_grid_state.h"

#include <atomic>

#include "surface/grid/scan_grid.h"

namespace {

std::atomic<bool> gScanLoaded{false};

}  // namespace

bool IsSurfaceScanLoaded() { return gScanLoaded.load(); }

void SetSurfaceScanLoaded(bool loaded) { gScanLoaded.store(loaded); }

void DeleteSurfaceScan() {
  if (gScanGrid.IsOpen()) gScanGrid.Close(true);
  gScanLoaded.store(false);
}

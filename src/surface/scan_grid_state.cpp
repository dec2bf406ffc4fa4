#include "surface/scan_grid_state.h"

#include <atomic>

namespace {

std::atomic<bool> gScanLoaded{false};

}  // namespace

bool IsSurfaceScanLoaded() { return gScanLoaded.load(); }

void SetSurfaceScanLoaded(bool loaded) { gScanLoaded.store(loaded); }

void DeleteSurfaceScan() { gScanLoaded.store(false); }

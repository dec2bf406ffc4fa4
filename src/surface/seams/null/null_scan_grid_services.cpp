/*
 * Hands out the installed scan grid services or, while the pointer is null, a shared object that
 * refuses every row.
 */
#include "surface/seams/null/null_scan_grid_services.h"

IScanGridServices* gScanGridServices = nullptr;

IScanGridServices& ScanGridServices() {
  static TNullScanGridServices none;
  return gScanGridServices ? *gScanGridServices : none;
}

bool TNullScanGridServices::SetScanBufX(const TFrame&, TScanRowX&) { return false; }

bool TNullScanGridServices::ReadScanBufZ(int32_t, const std::vector<int32_t>&, int32_t) {
  return false;
}

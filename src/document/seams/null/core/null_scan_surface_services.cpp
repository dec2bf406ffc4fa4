/*
 * Gives access to the scanned surface services, with a fallback that reports no grid and ignores
 * requests to show or open one.
 */
#include "document/seams/null/core/null_scan_surface_services.h"

IScanSurfaceServices* gScanSurfaceServices = nullptr;

IScanSurfaceServices& ScanSurfaceServices() {
  static TNullScanSurfaceServices none;
  return gScanSurfaceServices ? *gScanSurfaceServices : none;
}

bool TNullScanSurfaceServices::HasScanGrid() { return false; }

bool TNullScanSurfaceServices::HasScanPoints() { return false; }

int TNullScanSurfaceServices::ApplyScanSurfToPath(int) { return 0; }

// The empty braces value-initialise the result; it describes no real grid, so HasScanGrid tells
// whether it means anything.
TScanGridWpz TNullScanSurfaceServices::GetScanGridWZero() { return {}; }

bool TNullScanSurfaceServices::IsScanGridComplete() { return false; }

void TNullScanSurfaceServices::ShowScanSurface(int) {}

int32_t TNullScanSurfaceServices::GetScanGridFileSize() { return 0; }

void TNullScanSurfaceServices::OpenScanGridOfSize(int32_t) {}

/*
 * Routes edge scan calls to the object gEdgeScanServices points to, or to one shared fallback
 * while that pointer is null; the fallback stores no points.
 */
#include "document/seams/null/core/null_edge_scan_services.h"

IEdgeScanServices* gEdgeScanServices = nullptr;

IEdgeScanServices& EdgeScanServices() {
  static TNullEdgeScanServices none;
  return gEdgeScanServices ? *gEdgeScanServices : none;
}

int TNullEdgeScanServices::GetEScanPointCount() { return 0; }

void TNullEdgeScanServices::AddEScanPoint(const TEScanPoint&) {}

void TNullEdgeScanServices::SetEScanOverflow() {}

std::string TNullEdgeScanServices::DumpEScanPoint(const TEScanPoint&) { return {}; }

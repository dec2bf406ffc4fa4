/*
 * Holds the pointer to the installed services and falls back to a do-nothing object while it is
 * null, so callers need no null check.
 */
#include "surface/seams/null/null_relief_scan_services.h"

IReliefScanServices* gReliefScanServices = nullptr;

IReliefScanServices& ReliefScanServices() {
  // Shared by all callers, which works because it keeps no state.
  static TNullReliefScanServices none;
  return gReliefScanServices ? *gReliefScanServices : none;
}

void TNullReliefScanServices::ProcessActScan(uint8_t& act, TActData& data) {
  // Both outputs are overwritten, so no earlier action is left in them.
  act = ACT_NULL;
  data = TActData{};
}

TReliefCursor TNullReliefScanServices::GetCursor() { return {}; }

int16_t TNullReliefScanServices::GetHeight(int32_t, int32_t) { return 0; }

void TNullReliefScanServices::SetHeight(int32_t, int32_t, int16_t) {}

void TNullReliefScanServices::SetLastHeight(int16_t) {}

void TNullReliefScanServices::AddScanPoint(int32_t, int32_t, int32_t) {}

void TNullReliefScanServices::AddScannedPoints(int32_t) {}

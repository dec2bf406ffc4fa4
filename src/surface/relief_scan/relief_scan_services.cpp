#include "surface/relief_scan/relief_scan_services.h"

#include "surface/relief/relief.h"

void TReliefScanServices::ProcessActScan(uint8_t& act, TActData& data) {
  gRelief.ProcessActScan(act, data);
}

TReliefCursor TReliefScanServices::GetCursor() {
  if (!gRelief.IsOpen()) return {};
  return {gRelief.Columns, gRelief.Rows, gRelief.SegCol, gRelief.SegRow};
}

int16_t TReliefScanServices::GetHeight(int32_t col, int32_t row) {
  return gRelief.IsOpen() && gRelief.Inside(col, row) ? gRelief.LoadHeight(col, row) : 0;
}

void TReliefScanServices::SetHeight(int32_t col, int32_t row, int16_t height) {
  if (gRelief.IsOpen() && gRelief.Inside(col, row)) gRelief.StoreHeight(col, row, height);
}

void TReliefScanServices::SetLastHeight(int16_t height) { gRelief.LastZ = height; }

void TReliefScanServices::AddScanPoint(int32_t col, int32_t row, int32_t count) {
  gRelief.AddScanPoint(col, row, count);
}

void TReliefScanServices::AddScannedPoints(int32_t n) { gRelief.NMeasured += n; }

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
  // A scan that resumed on a cell measured before reads it again; the link keeps the first
  // reading, and the run is queued without it, so that no height is settled twice.
  Resumed = gRelief.IsSegStartMeasured && col == gRelief.SegCol && row == gRelief.SegRow &&
            count != 0;
  if (Resumed) {
    const int32_t step = count > 0 ? 1 : -1;
    col += step;
    count -= step;
    if (count == 0) return;
  }
  gRelief.AddScanPoint(col, row, count);
}

void TReliefScanServices::AddScannedPoints(int32_t n) {
  gRelief.NMeasured += Resumed && n > 0 ? n - 1 : n;
  Resumed = false;
}

#pragma once
// The relief behind the link's scanning seam: the actions of a relief scan and the cells its
// heights go into. Every call is made under the work lock.

#include "surface/seams/relief_scan_services.h"

class TReliefScanServices final : public IReliefScanServices {
 public:
  void ProcessActScan(uint8_t& act, TActData& data) override;
  // The grid, and the first cell of the run last asked for.
  TReliefCursor GetCursor() override;
  int16_t GetHeight(int32_t col, int32_t row) override;
  void SetHeight(int32_t col, int32_t row, int16_t height) override;
  void SetLastHeight(int16_t height) override;
  void AddScanPoint(int32_t col, int32_t row, int32_t count) override;
  void AddScannedPoints(int32_t n) override;

 private:
  // The run just queued began on a cell measured before.
  bool Resumed = false;
};

#pragma once
// The relief without the core's services: it never asks for a probe (ACT_NULL with
// empty data) and has a grid of no cells, so a probe run the controller sends lies outside it
// and is refused; nothing is stored or counted.

#include "surface/seams/relief_scan_services.h"

class TNullReliefScanServices : public IReliefScanServices {
 public:
  void ProcessActScan(uint8_t& act, TActData& data) override;
  TReliefCursor GetCursor() override;
  int16_t GetHeight(int32_t col, int32_t row) override;
  void SetHeight(int32_t col, int32_t row, int16_t height) override;
  void SetLastHeight(int16_t height) override;
  void AddScanPoint(int32_t col, int32_t row, int32_t count) override;
  void AddScannedPoints(int32_t n) override;
};

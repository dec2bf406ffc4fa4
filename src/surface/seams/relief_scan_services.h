#pragma once
// What surface scanning asks of the relief while the controller probes it: the next probe
// action, and the grid the probed heights go into. The program installs the relief's
// (surface/relief_scan); without it the do-nothing version (null_relief_scan_services.h) has no
// grid.
// Every call is made under the work lock, which guards the relief against the user interface.

#include <cstdint>

#include "surface/seams/act_data.h"

// The size of the relief's grid and the cell its next probe run starts at.
struct TReliefCursor {
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t Col = 0;
  int32_t Row = 0;
  bool operator==(const TReliefCursor&) const = default;
};

class IReliefScanServices {
 public:
  virtual ~IReliefScanServices() = default;
  // The next probe action of the scan: its code (ACT_*) and ActData.
  virtual void ProcessActScan(uint8_t& act, TActData& data) = 0;
  virtual TReliefCursor GetCursor() = 0;
  // A cell inside the grid; 0 means not measured yet in this run.
  virtual int16_t GetHeight(int32_t col, int32_t row) = 0;
  virtual void SetHeight(int32_t col, int32_t row, int16_t height) = 0;
  // The height measured last.
  virtual void SetLastHeight(int16_t height) = 0;
  // Records a scanned run of |count| heights of the row from column col on, toward lower
  // columns when count is negative.
  virtual void AddScanPoint(int32_t col, int32_t row, int32_t count) = 0;
  // Adds to the count of scanned points.
  virtual void AddScannedPoints(int32_t n) = 0;
};

extern IReliefScanServices* gReliefScanServices;

// The installed services, or the do-nothing ones.
IReliefScanServices& ReliefScanServices();

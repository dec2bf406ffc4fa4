#pragma once
// What the command log asks of the scanning subsystems: whether an edge-scan record is set
// (the controller's z word then carries z in its low half and a second value in its high
// half), and the two cells of the surface scan. The scans install an implementation; where none
// is installed a quiet default answers (no edge scan, cells at 0).

#include <cstdint>

struct TSurfScanCentres {
  int32_t X0 = 0, Y0 = 0;  // the cell the scan goes to next
  int32_t X = 0, Y = 0;    // the cell last handed to the controller
};

class IScanLogQueries {
 public:
  virtual ~IScanLogQueries() = default;
  virtual bool IsEdgeScanSet() = 0;
  virtual TSurfScanCentres GetSurfScanCentres() = 0;
};

// The installed queries (never null: the quiet default stands in).
IScanLogQueries& ScanLogQueries();
// Installs queries; null restores the quiet default.
void SetScanLogQueries(IScanLogQueries* queries);

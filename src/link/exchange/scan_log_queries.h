#pragma once
// What the command log asks of the scanning subsystems: whether an edge-scan record is set
// (the controller's z word then carries z in its low half and a second value in its high
// half), and the start and current centre of the surface scan. Their owners install an
// implementation; until they do, a quiet default answers (no edge scan, centres at 0), see
// docs/stand-ins.md.

#include <cstdint>

struct TSurfScanCentres {
  int32_t X0 = 0, Y0 = 0;  // the centre the scan started at
  int32_t X = 0, Y = 0;    // the current centre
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

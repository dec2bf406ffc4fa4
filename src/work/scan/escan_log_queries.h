#pragma once
// The command log's questions answered by the edge scan: whether its record is set (the
// controller's z word then carries the circle's radius in its high half). The surface scan's
// centres are not built yet and print as 0 (docs/stand-ins.md).

#include "link/exchange/scan_log_queries.h"

class TEScanLogQueries final : public IScanLogQueries {
 public:
  bool IsEdgeScanSet() override;
  TSurfScanCentres GetSurfScanCentres() override { return {}; }
};

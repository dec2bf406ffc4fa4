#pragma once
// The command log's questions answered by the scans: whether the edge scan's record is set (the
// controller's z word then carries the circle's radius in its high half), and the surface
// scan's cells: the one it goes to next and the one last handed to the controller, as the
// relief-scanning work state keeps them.

#include "link/exchange/scan_log_queries.h"

class TEScanLogQueries final : public IScanLogQueries {
 public:
  bool IsEdgeScanSet() override;
  // Asked with the work lock held, under which the work thread moves the scan's cells.
  TSurfScanCentres GetSurfScanCentres() override;
};

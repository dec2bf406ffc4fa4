#include "link/exchange/scan_log_queries.h"

#include <atomic>

namespace {

// Stands in until the edge scan and the surface scan are built (docs/stand-ins.md).
class TQuietScanLogQueries final : public IScanLogQueries {
 public:
  bool IsEdgeScanSet() override { return false; }
  TSurfScanCentres GetSurfScanCentres() override { return {}; }
};

TQuietScanLogQueries gQuiet;
std::atomic<IScanLogQueries*> gInstalled{nullptr};

}  // namespace

IScanLogQueries& ScanLogQueries() {
  IScanLogQueries* q = gInstalled.load();
  return q ? *q : gQuiet;
}

void SetScanLogQueries(IScanLogQueries* queries) { gInstalled.store(queries); }

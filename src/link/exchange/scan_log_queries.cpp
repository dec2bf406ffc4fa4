#include "link/exchange/scan_log_queries.h"

#include <atomic>

namespace {

// Answers where no scan installed its own: no edge scan, the surface scan's cells at 0.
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

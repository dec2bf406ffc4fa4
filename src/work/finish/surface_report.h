#pragma once
// The report of a finished surface scan.

#include <cstdint>
#include <optional>
#include <string>

struct TSurfScanSummary {
  int32_t Scanned = 0;
  int32_t Total = 0;
  int64_t TimeMs = 0;
  double SlopeMkm = 0;
  std::optional<double> ToleranceMkm;  // none: unknown
};

// The text of the report: 567 with the values, and 569 when the tolerance is too big (200
// micrometres in milling, 600 otherwise) and 572 when points were left out.
std::string FormatSurfaceScanReport(const TSurfScanSummary& s);

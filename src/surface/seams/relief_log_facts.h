#pragma once
// What the work list records of the relief a scan fills: its document's name and its counters.
// The program installs the relief's source (surface/relief_scan/relief_log_source.h); without
// one a scan's figures are all 0, so the work list keeps no record of it.

#include <cstdint>
#include <string>

struct TReliefLogFacts {
  std::string Name;
  int32_t NPoints = 0;      // points of the scan
  int32_t NScanned = 0;     // points scanned so far
  int32_t NInterp = 0;      // points interpolated
  int32_t NTouches = 0;     // touches
  double PointTime = 0;     // seconds per point
};

using TReliefLogSource = TReliefLogFacts (*)();

// Installs the relief's source; null for none.
void SetReliefLogSource(TReliefLogSource source);
// The relief's figures now, or all 0 without a source.
TReliefLogFacts GetReliefLogFacts();

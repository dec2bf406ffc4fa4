#pragma once
// What the work loop hands to the edge scan while it runs: the points the controller reports as
// it circles the workpiece's edge. The record is shared with the user-interface thread: the
// callers hold the work lock around every call. Without the edge scan installed the do-nothing
// version (null/null_edge_scan_services.h) keeps nothing.

#include <array>
#include <cstdint>
#include <string>

// One point of an edge scan as the controller sends it.
constexpr int ESCAN_POINT_SIZE = 36;
using TEScanPoint = std::array<uint8_t, ESCAN_POINT_SIZE>;
// Points the edge-scan record holds; further points set its overflow flag.
constexpr int ESCAN_MAX_POINTS = 58254;

class IEdgeScanServices {
 public:
  virtual ~IEdgeScanServices() = default;
  // Points the edge-scan record holds.
  virtual int GetEScanPointCount() = 0;
  virtual void AddEScanPoint(const TEScanPoint& p) = 0;
  virtual void SetEScanOverflow() = 0;
  // The log text of a point.
  virtual std::string DumpEScanPoint(const TEScanPoint& p) = 0;
};

extern IEdgeScanServices* gEdgeScanServices;

// The installed services, or the do-nothing ones.
IEdgeScanServices& EdgeScanServices();

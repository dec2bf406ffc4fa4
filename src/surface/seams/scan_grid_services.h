#pragma once
// What a scan-grid trace asks of the workpiece scan grid while the controller scans it row by
// row: the x positions of the row to scan, and a place for the heights of the row scanned
// before. Without installed services the do-nothing version (null_scan_grid_services.h) sets up
// no row (docs/stand-ins.md, "Without a window"). Every call is made under the work lock.

#include <cstdint>
#include <vector>

#include "trace/frames/frame.h"

// The row of a scan frame as the controller gets it.
struct TScanRowX {
  int32_t X = 0;  // the row's drive, steps
  int32_t Y = 0;
  // The number of x positions, negative when the row runs toward decreasing x.
  int32_t Count = 0;
  std::vector<int32_t> Xs;  // |Count| positions, steps
};

class IScanGridServices {
 public:
  virtual ~IScanGridServices() = default;
  // Fills the grid's x positions for the frame's row and gives them with the row's start.
  // False when the row cannot be set up.
  virtual bool SetScanBufX(const TFrame& frame, TScanRowX& row) = 0;
  // Takes the heights of one scanned row: the values the controller sent and its signed
  // count. False when the row cannot be taken.
  virtual bool ReadScanBufZ(int32_t row, const std::vector<int32_t>& z, int32_t count) = 0;
};

extern IScanGridServices* gScanGridServices;

// The installed services, or the do-nothing ones.
IScanGridServices& ScanGridServices();

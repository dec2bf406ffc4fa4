#pragma once
// The workpiece scan grid's answer to the work loop's scan rows: the row of a scan frame with
// its X positions, and the heights of a scanned row written into the grid.

#include "surface/seams/scan_grid_services.h"

class TScanGridRowServices : public IScanGridServices {
 public:
  // The row's drive is the frame's own (dx, dy); its positions are the grid's X buffer.
  bool SetScanBufX(const TFrame& frame, TScanRowX& row) override;
  bool ReadScanBufZ(int32_t row, const std::vector<int32_t>& z, int32_t count) override;
};

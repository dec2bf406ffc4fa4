#pragma once
// The scan grid without the core's services (docs/stand-ins.md, "Without a window"): no row can
// be set up, so a scan row is
// refused before anything is sent, and no scanned row is taken.

#include "surface/seams/scan_grid_services.h"

class TNullScanGridServices : public IScanGridServices {
 public:
  bool SetScanBufX(const TFrame& frame, TScanRowX& row) override;
  bool ReadScanBufZ(int32_t row, const std::vector<int32_t>& z, int32_t count) override;
};

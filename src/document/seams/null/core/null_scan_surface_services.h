#pragma once
// The scanned workpiece surface until the scan grid is built (docs/stand-ins.md): there is no
// grid, no scanned point, no complete scan, applying the surface to a toolpath fails and there
// is no surface correction to switch.

#include "document/seams/scan_surface_services.h"

class TNullScanSurfaceServices : public IScanSurfaceServices {
 public:
  bool HasScanGrid() override;
  bool HasScanPoints() override;
  int ApplyScanSurfToPath(int slot) override;
  TScanGridWpz GetScanGridWZero() override;
  bool IsScanGridComplete() override;
  void ShowScanSurface(int show) override;
};

#pragma once
// The scanned workpiece surface until the scan grid is built (docs/stand-ins.md): there is no
// grid and no scanned point, and applying the surface to a toolpath fails.

#include "document/seams/scan_surface_services.h"

class TNullScanSurfaceServices : public IScanSurfaceServices {
 public:
  bool HasScanGrid() override;
  bool HasScanPoints() override;
  int ApplyScanSurfToPath(int slot) override;
  TScanGridWpz GetScanGridWZero() override;
  void ShowScanSurface(bool on) override;
};

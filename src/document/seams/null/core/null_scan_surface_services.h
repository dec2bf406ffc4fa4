#pragma once
// The scanned workpiece surface without the core's services (docs/stand-ins.md, "Without a
// window"): there is no
// grid, no scanned point, no complete scan, applying the surface to a toolpath fails and there
// is no surface correction to switch, and no grid file is kept or opened.

#include "document/seams/scan_surface_services.h"

class TNullScanSurfaceServices : public IScanSurfaceServices {
 public:
  bool HasScanGrid() override;
  bool HasScanPoints() override;
  int ApplyScanSurfToPath(int slot) override;
  TScanGridWpz GetScanGridWZero() override;
  bool IsScanGridComplete() override;
  void ShowScanSurface(int show) override;
  int32_t GetScanGridFileSize() override;
  void OpenScanGridOfSize(int32_t size) override;
};

#pragma once
// The document's questions about the scanned surface, answered by the workpiece scan grid.

#include "document/seams/scan_surface_services.h"

class TScanSurfaceServices : public IScanSurfaceServices {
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

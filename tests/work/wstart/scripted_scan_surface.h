#pragma once
// A scanned surface the test describes: whether a grid is open and scanned completely, and the
// switches of its surface correction asked for. Installed for the lifetime of the object.

#include <vector>

#include "document/seams/null/core/null_scan_surface_services.h"
#include "support/installed_seam.h"

class TScriptedScanSurface final : public TNullScanSurfaceServices {
 public:
  bool HasScanGrid() override { return GridOpen; }
  bool IsScanGridComplete() override { return GridOpen && Complete; }
  void ShowScanSurface(int show) override { Shows.push_back(show); }

  bool GridOpen = false;
  bool Complete = false;
  std::vector<int> Shows;

 private:
  TInstalledSeam<IScanSurfaceServices> Installed{gScanSurfaceServices, this};
};

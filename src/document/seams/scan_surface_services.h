#pragma once
// What preparing a vector layer for work, the start dialogs and the questions before a start ask
// of the scanned workpiece surface: whether a scan grid exists, holds scanned points or is
// scanned completely, the workpiece zero point it was scanned at, applying the scanned surface
// to the layer's toolpath, and switching the surface correction. The workpiece scan grid answers
// (surface/grid/scan_surface_services.h), also for the layout that records its grid; until it is installed the do-nothing version
// (null/null_scan_surface_services.h) has no grid.

#include <climits>
#include <cstdint>

// The workpiece zero point stored with a scan grid, in motor steps; X is INT_MAX when the grid
// has none.
struct TScanGridWpz {
  int32_t X = INT_MAX, Y = INT_MAX;
};

class IScanSurfaceServices {
 public:
  virtual ~IScanSurfaceServices() = default;
  // A scan grid exists.
  virtual bool HasScanGrid() = 0;
  // The workpiece scan grid holds scanned points.
  virtual bool HasScanPoints() = 0;
  // Applies the scanned surface to the toolpath of the slot's vector layer; 0 on failure.
  virtual int ApplyScanSurfToPath(int slot) = 0;
  // The workpiece zero point the open scan grid was scanned at.
  virtual TScanGridWpz GetScanGridWZero() = 0;
  // The open scan grid has its header and every point to scan (more than none) was scanned.
  virtual bool IsScanGridComplete() = 0;
  // With a scan grid open: the scanned surface corrects the loaded toolpath (IsMillScanGridOn
  // set to show) or no longer does, and the work view is redrawn. Without one nothing changes.
  virtual void ShowScanSurface(int show) = 0;
  // The bytes of the open scan grid's file ((columns x 16 + 4) x rows + 428), 0 with none: a
  // layout keeps it to know its grid again.
  virtual int32_t GetScanGridFileSize() = 0;
  // Opens the scan grid of the configuration, checked against the document as it now is and
  // telling the user what does not fit, when its file has that size (above 0).
  virtual void OpenScanGridOfSize(int32_t size) = 0;
};

extern IScanSurfaceServices* gScanSurfaceServices;

// The installed services, or the do-nothing ones.
IScanSurfaceServices& ScanSurfaceServices();

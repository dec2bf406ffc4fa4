#pragma once
// What preparing a vector layer for work and the start dialogs ask of the scanned workpiece
// surface: whether a scan grid exists, holds scanned points or is scanned completely, applying
// the scanned surface to the layer's toolpath, and switching the surface correction. The workpiece scan grid is not built yet; until it is, the do-nothing version
// (null/null_scan_surface_services.h) has no grid (docs/stand-ins.md).

class IScanSurfaceServices {
 public:
  virtual ~IScanSurfaceServices() = default;
  // A scan grid exists.
  virtual bool HasScanGrid() = 0;
  // The workpiece scan grid holds scanned points.
  virtual bool HasScanPoints() = 0;
  // Applies the scanned surface to the toolpath of the slot's vector layer; 0 on failure.
  virtual int ApplyScanSurfToPath(int slot) = 0;
  // The open scan grid has its header and every point to scan (more than none) was scanned.
  virtual bool IsScanGridComplete() = 0;
  // With a scan grid open: the scanned surface corrects the loaded toolpath (IsMillScanGridOn
  // set to show) or no longer does, and the work view is redrawn. Without one nothing changes.
  virtual void ShowScanSurface(int show) = 0;
};

extern IScanSurfaceServices* gScanSurfaceServices;

// The installed services, or the do-nothing ones.
IScanSurfaceServices& ScanSurfaceServices();

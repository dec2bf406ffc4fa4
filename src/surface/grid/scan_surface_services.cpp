#include "surface/grid/scan_surface_services.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "toolpath/model/toolpath.h"

bool TScanSurfaceServices::HasScanGrid() { return gScanGrid.IsOpen(); }

bool TScanSurfaceServices::HasScanPoints() {
  return gScanGrid.IsOpen() && gScanGrid.NPointsScanned > 0;
}

int TScanSurfaceServices::ApplyScanSurfToPath(int slot) {
  return ::ApplyScanSurfToPath(slot, 0, 1, 0);
}

TScanGridWpz TScanSurfaceServices::GetScanGridWZero() {
  if (!gScanGrid.IsOpen()) return {};
  return {gScanGrid.WpzX, gScanGrid.WpzY};
}

bool TScanSurfaceServices::IsScanGridComplete() { return gScanGrid.IsComplete(); }

void TScanSurfaceServices::ShowScanSurface(int show) {
  if (!gScanGrid.IsOpen()) return;
  XOptions.IsMillScanGridOn = show ? 1 : 0;
  gToolpath.SetSurfCorrected(show != 0);
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}

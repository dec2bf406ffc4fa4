#include "surface/grid/grid_mode_data_services.h"

#include "common/frame/main_frame.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief_document.h"

void TGridModeDataServices::DropRelief() { DropReliefDocument(); }

void TGridModeDataServices::DropMill() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
  gScanGrid.Close(false);
}

void TGridModeDataServices::DropEngrave() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
  gScanGrid.Close(false);
}

// The information bar's share goes through the main frame, which holds the bar.
void TGridModeDataServices::ResetModeViews() {
  if (gMainFrame) gMainFrame->ResetInfoBar();
}

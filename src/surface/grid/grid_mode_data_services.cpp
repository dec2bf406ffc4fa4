#include "surface/grid/grid_mode_data_services.h"

#include "common/frame/main_frame.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief_document.h"
#include "trace/frame_set.h"

void TGridModeDataServices::DropRelief() { DropReliefDocument(); }

void TGridModeDataServices::DropMill() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
  gScanGrid.Close(false);
}

void TGridModeDataServices::DropEngrave() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
  // What the view keeps of the layout was drawn from the layers that went.
  ViewServices().FreeOverlayBitmaps();
  gScanGrid.Close(false);
}

// The frames traced for the document that went go with it; the information bar's share (and the
// status bar's read-out of the point under the mouse) goes through the main frame, which holds
// the bars. The view and the panels show what is left.
void TGridModeDataServices::ResetModeViews() {
  gFrameSet.Reset(false);
  if (gMainFrame) gMainFrame->ResetInfoBar();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL);
}

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layout_marks.h"
#include "surface/grid/scan_grid.h"
#include "surface/scan_grid_state.h"
#include "toolpath/model/toolpath.h"

void TScanGrid::Close(bool doDelete) {
  const bool wasOpen = IsOpen();
  if (wasOpen) {
    int err = 0;
    MapFile(-1, err);
    if (!gToolpath.IsPrimaryListActive() && gToolpath.CmdCount() > 0)
      gToolpath.SetSurfCorrected(false);
    if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
    // A named layout was engraved over the deleted surface: it is to be worked again.
    if (doDelete && XOptions.Mode != MD_MILL) MarkLayoutChanged();
  }
  if (doDelete && !Path.empty()) std::remove(Path.c_str());
  Reset(true);
  if (wasOpen) SetSurfaceScanLoaded(false);
}

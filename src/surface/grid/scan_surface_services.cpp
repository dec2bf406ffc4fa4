/*
 * Answers the document's questions from the global scan grid and switches the toolpath between its
 * plain and surface-corrected commands. With no grid open the queries give false, zero or an empty
 * value.
 */
#include "surface/grid/scan_surface_services.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer_queries.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

bool TScanSurfaceServices::HasScanGrid() { return gScanGrid.IsOpen(); }

bool TScanSurfaceServices::HasScanPoints() {
  return gScanGrid.IsOpen() && gScanGrid.NPointsScanned > 0;
}

int TScanSurfaceServices::ApplyScanSurfToPath(int slot) {
  // The leading :: picks the global function; without it the method would call itself. The strips
  // are used as they stand, not rebuilt.
  return ::ApplyScanSurfToPath(slot, 0, 1, 0);
}

TScanGridWpz TScanSurfaceServices::GetScanGridWZero() {
  if (!gScanGrid.IsOpen()) return {};
  return {gScanGrid.WpzX, gScanGrid.WpzY};
}

bool TScanSurfaceServices::IsScanGridComplete() { return gScanGrid.IsComplete(); }

void TScanSurfaceServices::ShowScanSurface(int show) {
  if (!gScanGrid.IsOpen()) return;
  // The dives found were found on the other Z.
  gDeepDive.Reset();
  // Must be set before the correction below, since ApplyScanSurfToPath reads it to choose the
  // active command list.
  XOptions.IsMillScanGridOn = show ? 1 : 0;
  // Only the toolpath the view shows: milling's, or the current vector layer's in engraving.
  if (gToolpath.CmdCount() > 0 && (XOptions.Mode == MD_MILL || IsCurLayerVector())) {
    // A corrected list already open for reading is only switched on or off; otherwise it is
    // written anew.
    if (gToolpath.SurfCmds.Raw().IsReadMode() && gToolpath.SurfCmds.Count() > 0)
      gToolpath.SetSurfCorrected(show != 0);
    else
      ::ApplyScanSurfToPath(-1, 0, 1, 0);
  }
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}

int32_t TScanSurfaceServices::GetScanGridFileSize() {
  const TScanGrid& g = gScanGrid;
  if (!g.IsOpen()) return 0;
  // Each row takes 16 bytes per point plus 4: 10 columns and 5 rows give 820 bytes plus the
  // header. The 64-bit sum lets an oversized grid be answered with 0.
  const int64_t size = (int64_t{g.nx} * 16 + 4) * g.ny + static_cast<int64_t>(sizeof(TScanGridHeader));
  return size > INT32_MAX ? 0 : static_cast<int32_t>(size);
}

void TScanSurfaceServices::OpenScanGridOfSize(int32_t size) {
  if (size <= 0 || gScanGrid.Path.empty()) return;
  std::error_code ec;
  const auto onDisk = std::filesystem::file_size(gScanGrid.Path, ec);
  // Opens the file only when its size on disk matches exactly; a file that cannot be queried is
  // skipped without an exception.
  if (ec || onDisk != static_cast<uintmax_t>(size)) return;
  OpenSgFile(0, 0);
}

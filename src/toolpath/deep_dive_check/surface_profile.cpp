/*
 * Opens the scan grid's file for the loaded toolpath and brings the dive results and views into
 * line with it. The refusals come first and change nothing; after opening, an existing pass index
 * is dropped and the check run again, because the surface now corrects the toolpath.
 */
#include "toolpath/deep_dive_check/surface_profile.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/scan_surface_services.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive_check/dive_check.h"
#include "toolpath/model/toolpath.h"

namespace {

enum : int {
  MSG_NO_PROFILE_FILE = 1223,
  MSG_PROFILE_BOUNDS = 1226,
  MSG_PROFILE_SAME_TOOLPATH = 1228,
};

// A refusal and the advice on bounds and zero points, one box.
void RefuseProfile(int textId) {
  ErrorWinStr(LoadStr(textId) + "\n\n" + LoadStr(MSG_PROFILE_BOUNDS), STR_CAPTION_WARNING);
}

bool ProfileFileExists() {
  std::error_code ec;
  // The error_code overload makes a failed lookup count as a missing file instead of throwing.
  return !gScanGrid.Path.empty() && std::filesystem::exists(gScanGrid.Path, ec);
}

}  // namespace

void RedrawMillViews() {
  if (!gMainFrame) return;
  gMainFrame->RedrawMainView(REDRAW_PLAIN);
  gMainFrame->Redraw3DView(false);
}

void ApplySurfaceProfile() {
  if (gToolpath.CmdCount() <= 0) return;
  if (!ProfileFileExists()) {
    RefuseProfile(MSG_NO_PROFILE_FILE);
    return;
  }
  if (gScanGrid.IsOpen()) {
    RefuseProfile(MSG_PROFILE_SAME_TOOLPATH);
    return;
  }
  OpenSgFile(1, 0);
  if (gScanGrid.IsOpen() && XOptions.IsMillScanGridOn) {
    if (!gDeepDive.HasPassIndex()) {
      RedrawMillViews();
      return;
    }
    gDeepDive.Reset();
    // Quiet matters here: CheckDeepDives itself calls ApplySurfaceProfile after writing a
    // correction, and a quiet run offers no fix, so the two cannot call each other endlessly.
    CheckDeepDives(true, true, true);
  }
  ScanSurfaceServices().ShowScanSurface(1);
  RedrawMillViews();
}

#include "shell/surface_profile_commands.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/scan_surface_services.h"
#include "link/worker/work_queries.h"
#include "shell/command_ids.h"
#include "surface/grid/scan_grid.h"
#include "surface/scan_grid_state.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive_check/dive_check.h"
#include "toolpath/model/toolpath.h"

namespace {

enum : int {
  MSG_DELETE_SURFACE = 558,
  MSG_NO_SURFACE_FILE = 1223,
  MSG_SURFACE_BOUNDS = 1226,
  MSG_SURFACE_SAME_TOOLPATH = 1228,
};

// A refusal and the advice on bounds and zero points, one box.
void RefuseSurfaceProfile(int textId) {
  ErrorWinStr(LoadStr(textId) + "\n\n" + LoadStr(MSG_SURFACE_BOUNDS), STR_CAPTION_WARNING);
}

bool GridFileExists() {
  std::error_code ec;
  return !gScanGrid.Path.empty() && std::filesystem::exists(gScanGrid.Path, ec);
}

// The deep-dive check the program runs by itself after the toolpath's Z changed.
void CheckDivesAgain() { CheckDeepDives(true, true, true); }

// The 2D view, the 3D pane and the listing's figures show the toolpath as it is now.
void RedrawMillViews() {
  if (!gMainFrame) return;
  gMainFrame->RedrawMainView(REDRAW_PLAIN);
  gMainFrame->Redraw3DView(false);
}

void ToggleSurfaceZProfile() {
  ScanSurfaceServices().ShowScanSurface(XOptions.IsMillScanGridOn ? 0 : 1);
  CheckDivesAgain();
}

void DeleteSurfaceProfile() {
  if (!ScanSurfaceServices().HasScanGrid() || IsWorkRunning(true)) return;
  if (YesNoDialogId(MSG_DELETE_SURFACE, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  DeleteSurfaceScan();
  RedrawMillViews();
  CheckDivesAgain();
}

}  // namespace

void ApplySurfaceProfile() {
  if (gToolpath.CmdCount() <= 0) return;
  if (!GridFileExists()) {
    RefuseSurfaceProfile(MSG_NO_SURFACE_FILE);
    return;
  }
  if (gScanGrid.IsOpen()) {
    RefuseSurfaceProfile(MSG_SURFACE_SAME_TOOLPATH);
    return;
  }
  OpenSgFile(1, 0);
  if (gScanGrid.IsOpen() && XOptions.IsMillScanGridOn) {
    if (!gDeepDive.HasPassIndex()) {
      RedrawMillViews();
      return;
    }
    gDeepDive.Reset();
    CheckDivesAgain();
  }
  ScanSurfaceServices().ShowScanSurface(1);
  RedrawMillViews();
}

bool RunSurfaceProfileCommand(int id) {
  switch (id) {
    case ID_APPLY_SURFACE_PROFILE: ApplySurfaceProfile(); return true;
    case ID_SURFACE_Z_PROFILE: ToggleSurfaceZProfile(); return true;
    case ID_DELETE_SURFACE: DeleteSurfaceProfile(); return true;
    default: return false;
  }
}

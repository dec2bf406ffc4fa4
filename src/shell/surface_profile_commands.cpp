/*
 * Carries out the scan grid commands and tells by id whether one was recognised. Switching the
 * grid's correction and deleting the grid both finish with a deep-dive check, which must come
 * after the change so that it judges the new state.
 */
#include "shell/surface_profile_commands.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/seams/scan_surface_services.h"
#include "link/worker/work_queries.h"
#include "shell/command_ids.h"
#include "surface/scan_grid_state.h"
#include "toolpath/deep_dive_check/dive_check.h"
#include "toolpath/deep_dive_check/surface_profile.h"

namespace {

enum : int { MSG_DELETE_SURFACE = 558 };

// The deep-dive check the program runs by itself after the toolpath's Z changed.
void CheckDivesAgain() { CheckDeepDives(true, true, true); }

void ToggleSurfaceZProfile() {
  // The argument is the wanted state, the opposite of the option now in force.
  ScanSurfaceServices().ShowScanSurface(XOptions.IsMillScanGridOn ? 0 : 1);
  CheckDivesAgain();
}

void DeleteSurfaceProfile() {
  // With no grid, or while work runs, the command ends before the question is shown.
  if (!ScanSurfaceServices().HasScanGrid() || IsWorkRunning(true)) return;
  // The second button, No, is the default, so pressing Enter alone keeps the surface.
  if (YesNoDialogId(MSG_DELETE_SURFACE, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  DeleteSurfaceScan();
  RedrawMillViews();
  CheckDivesAgain();
}

}  // namespace

bool RunSurfaceProfileCommand(int id) {
  switch (id) {
    case ID_APPLY_SURFACE_PROFILE: ApplySurfaceProfile(); return true;
    case ID_SURFACE_Z_PROFILE: ToggleSurfaceZProfile(); return true;
    case ID_DELETE_SURFACE: DeleteSurfaceProfile(); return true;
    default: return false;
  }
}

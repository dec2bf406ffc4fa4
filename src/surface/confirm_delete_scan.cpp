/*
 * Lets a command continue only once no scan is loaded: it asks, deletes and redraws, or refuses.
 */
#include "surface/confirm_delete_scan.h"

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "surface/scan_grid_state.h"

namespace {

constexpr int kDeleteScanQuestion = 670;

}  // namespace

bool ConfirmDeleteSurfaceScan() {
  if (!IsSurfaceScanLoaded()) return true;
  // Cancel is the default button, so a stray Enter keeps the scan.
  if (YesNoDialogId(kDeleteScanQuestion, STR_CAPTION_WARNING, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
    return false;
  DeleteSurfaceScan();
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
  return true;
}

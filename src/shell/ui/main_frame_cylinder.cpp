// The main frame's "Work on cylinder" switch: turned on only after the operator confirmed that
// the machine has the rotary Y axis; the panels, the title and the size text follow the mode.

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/seams/panel_services.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "views/ui/qt_view_services.h"

namespace {

constexpr int kAskCylinder = 907;

}  // namespace

void CMainFrame::ToggleCylinderMode() {
  if (!XOptions.IsCylMode &&
      YesNoDialogId(kAskCylinder, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
          IDYES)
    return;
  XOptions.IsCylMode = XOptions.IsCylMode ? 0 : 1;
  ToolPanels->ArrangeToolDlgs();
  UpdateWindowTitle();
  if (ViewServicesImpl) ViewServicesImpl->UpdateSizeText();
  ToolPanels->UpdateToolDlgs(PANEL_WORK_REGION, PANEL_ALL_AND_ENABLE);
}

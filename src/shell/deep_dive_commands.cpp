#include "shell/deep_dive_commands.h"

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive_check/dive_check.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

// The line the steps start from: the current one, the first before any is made current.
int StepFromLine() { return std::max(gToolpath.CurLine, 0); }

}  // namespace

bool RunDeepDiveCommand(int id) {
  switch (id) {
    case ID_CHECK_DEEP_DIVES: CheckDeepDives(false, false, false); return true;
    case ID_DEEP_DIVE_PARAMETERS: DeepDiveDlgs().RunZLim(XOptions); return true;
    case ID_SHOW_DEEP_DIVES:
      // The listing's gutter reads the switch as it draws; the 3D pane is drawn again with it.
      gDeepDive.ShowDives = gDeepDive.ShowDives ? 0 : 1;
      if (gMainFrame) {
        gMainFrame->RedrawMainView(REDRAW_PLAIN);
        gMainFrame->Redraw3DView(false);
      }
      return true;
    case ID_PREVIOUS_DEEP_DIVE:
    case ID_NEXT_DEEP_DIVE:
      SetCurMillLine(gDeepDive.StepDive(gToolpath, StepFromLine(), id == ID_PREVIOUS_DEEP_DIVE));
      return true;
    case ID_PREVIOUS_RELIEF_LINE:
    case ID_NEXT_RELIEF_LINE:
      SetCurMillLine(
          gDeepDive.StepReliefLine(gToolpath, StepFromLine(), id == ID_PREVIOUS_RELIEF_LINE));
      return true;
    default: return false;
  }
}

#include "shell/spindle_load_commands.h"

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "toolpath/spindle_load/spindle_load.h"

bool RunSpindleLoadCommand(int id) {
  if (id != ID_SHOW_SPINDLE_LOAD) return false;
  // Only where a record can be made is there one to show.
  if (!IsMillMode() || !TSpindleLoad::IsRecordingAllowed()) return true;
  XOptions.IsShowSpndA = XOptions.IsShowSpndA ? 0 : 1;
  if (gMainFrame) {
    gMainFrame->RedrawMainView(REDRAW_PLAIN);
    // The 3D pane colours the path by the load and shows the legend.
    gMainFrame->Redraw3DView(false);
  }
  return true;
}

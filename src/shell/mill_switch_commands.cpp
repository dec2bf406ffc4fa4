#include "shell/mill_switch_commands.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "toolpath/model/toolpath.h"
#include "work/exec/work_exec.h"

namespace {

void ToggleProcessEndless() {
  gWorkExec.IsProcessEndless = !gWorkExec.IsProcessEndless;
  // Turning it off leaves the return to the workpiece zero as the operator had it.
  if (gWorkExec.IsProcessEndless && XOptions.Mode == MD_MILL) XOptions.IsMillRetWZero = 1;
}

void ToggleFastZPlunge() {
  XOptions.IsMillFastZPlunge = XOptions.IsMillFastZPlunge ? 0 : 1;
  // The plunge rule applies while the file is read.
  if (gToolpath.File) gToolpath.Read(nullptr, gToolpath.FilePath, true, false, 0, -1);
}

}  // namespace

bool RunMillSwitchCommand(int id) {
  switch (id) {
    case ID_PROCESS_ENDLESS: ToggleProcessEndless(); return true;
    case ID_FAST_Z_PLUNGE: ToggleFastZPlunge(); return true;
    case ID_REPAINT_SPLIT_PANE:
      if (gMainFrame) gMainFrame->Redraw3DView(true);
      return true;
    default: return false;
  }
}

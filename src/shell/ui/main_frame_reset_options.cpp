// The main frame's "Reset options..." command: every setting, the state kept between runs and
// the materials back to the defaults of the controller's board, or of the board the user
// chooses when no controller answers, then the options dialog to take them over and write them.

#include "common/config/relief_step_table.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/units/units.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_state.h"
#include "options/power_source_change.h"
#include "options/ui/opt_reset_dlg.h"
#include "raster/material/material_step.h"
#include "raster/material/raster_step_table.h"
#include "shell/options_reset.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"

namespace {

constexpr int kAskReset = 320;
// The options dialog's start flags for the reset: the machine configuration page opens and
// closes the dialog, and the machine part is written (0x261); without the controller's setup
// the machine part is never compared (0x262).
constexpr int kResetFlagsRead = 0x261;
constexpr int kResetFlagsNotRead = 0x262;

}  // namespace

void CMainFrame::ResetOptions() {
  if (!NewDocIfUnchanged()) return;
  if (YesNoDialogId(kAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
      IDYES)
    return;
  // The board is the controller's; without it the user chooses, starting from the one in force.
  TResetBoard board = ReadResetBoard();
  if (board.Stop) return;
  if (!board.FromMachine) {
    CDlgOptReset dlg(this, board.BoardIC, board.DriveIC);
    if (dlg.exec() != IDYES) return;
    board.BoardIC = dlg.BoardIC;
    board.DriveIC = dlg.DriveIC;
  }
  if (ToolPanels->IsOpen(PANEL_REMOTE)) ToolPanels->ShowToolDlg(PANEL_REMOTE, false);
  DeleteResetStateFiles();
  UpdateRecentMenu();
  ResetOptionsToDefaults(board.BoardIC, board.DriveIC);
  RunOptionsDialog(board.FromMachine ? kResetFlagsRead : kResetFlagsNotRead);
  QuantizeRampLength(XOptions.AccRampMkm, XOptions, false);
  QuantizeRampLength(XOptions.AccRampTurboMkm, XOptions, true);
  gReliefStepTable.Build(XOptions.StepX >> GetAxisNibble(XOptions.HStep, AXIS_X),
                         XOptions.StepY >> GetAxisNibble(XOptions.HStep, AXIS_Y));
  RasterSteps = BuildRasterStepTable(GetYStepUnit());
  // The material files go, with the amplitude of the power source and the default lists.
  ResetMaterialsForPowerSource(XOptions);
  MaterialTables().MtModified = 0;
  SetAmpScale(XOptions.IsLaserEngrave != 0);
  SetActiveGraphValue(XOptions.IsLaserEngrave ? 1 : 0);
  SetWPZ(TWpz{0, 0, 0});
  ToolPanels->ResetAllPanels();
}

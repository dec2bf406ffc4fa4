// The main frame's part of the Workpiece panel: the manual zero-point mode and the crossing
// check's colour on the panel.

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/stone_dlg_bar.h"
#include "shell/ui/tool_panels.h"
#include "trace/workpiece/pict_contour_driver.h"
#include "trace/workpiece/stone_panel_values.h"
#include "views/selection/selection_ops.h"

namespace {

// What the panel shows again when the mode switches: the zero point's offsets in the left and
// top edits, or the margins there again.
constexpr int STONE_ZERO_MODE_ON_BITS = STONE_SHOW_ZERO_DX | STONE_SHOW_ZERO_DY;
constexpr int STONE_ZERO_MODE_OFF_BITS =
    STONE_SHOW_TOP | STONE_SHOW_BOTTOM | STONE_SHOW_LEFT | STONE_SHOW_RIGHT;

}  // namespace

void CMainFrame::ToggleZeroPointMode() {
  if (!ZeroPointMode) {
    if (!IsStone()) return;
    SetLayoutEditMode(false);
  }
  ZeroPointMode = !ZeroPointMode;
  if (View) View->SetZeroPointMode(ZeroPointMode);
  ToolPanels->UpdateToolDlgs(PANEL_STONE,
                             ZeroPointMode ? STONE_ZERO_MODE_ON_BITS : STONE_ZERO_MODE_OFF_BITS);
  ToolPanels->UpdateToolDlgs(PANEL_STONE, static_cast<int>(TOOL_UPDATE_ENABLE));
}

void CMainFrame::OnCrossCheckTick() {
  OnCrossCheckTimer();
  if (auto* panel = qobject_cast<CStoneDlgBar*>(ToolPanels->Panel(PANEL_STONE)))
    panel->UpdateStoneBarColor();
}

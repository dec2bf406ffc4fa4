// The main frame's full-screen view and the commands that move the full-screen legend's
// active field.
//
// Standing in for the full-screen window mode (docs/stand-ins.md): the flag is toggled with the
// panels hidden and the legend drawn over the view; the window keeps its size, bars, caption and
// menu.

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "materials/legend/legend_layout.h"
#include "materials/legend/legend_select.h"
#include "materials/legend/legend_values.h"
#include "materials/tones/tones_state.h"
#include "materials/ui/tones_dlg.h"
#include "shell/command_ids.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "views/ui/kwelt_view.h"

namespace {

// The legend edits a raster layer's material in the engraving view: no full screen in milling
// or over a vector layer.
bool IsFullScreenRefused() {
  if (IsMillMode()) return true;
  return gLayers && gLayers->GetLyr(gLayers->CurSlot).IsVector();
}

}  // namespace

void CMainFrame::SetFullScreen(bool on, bool force) {
  if (on && IsFullScreenRefused()) {
    // A full screen kept from the last run that cannot come back ends here.
    XOptions.IsFullScreen = 0;
    return;
  }
  if (on == (XOptions.IsFullScreen != 0) && !force) return;
  // The legend shows over the layer view: the layout view goes first, unless it may not.
  if (IsStone() && !ToggleLayoutView()) return;
  XOptions.IsFullScreen = on ? 1 : 0;
  if (on) {
    LayoutLegend(DpiX, DpiY);
    CollectLegendValues(true);
    ToolPanels->SwitchToolDlgs(false);
  } else {
    ToolPanels->SwitchToolDlgs(true);
  }
  RedrawMainView(VIEW_ERASE);
  ModeMenus->UpdateAll();
}

void CMainFrame::FitFullScreenToMode() {
  if (!XOptions.IsFullScreen) return;
  if (IsFullScreenRefused()) {
    SetFullScreen(false, false);
    return;
  }
  LayoutLegend(DpiX, DpiY);
  CollectLegendValues(true);
  RedrawMainView(VIEW_ERASE);
}

void CMainFrame::OnCurvePointCommand(int id) {
  if (XOptions.IsFullScreen) {
    SelectLegendPartner(id == ID_SET_ACTIVE_GRAPH);
    return;
  }
  MaterialsPanelCurveCommand(id);
}

void CMainFrame::MaterialsPanelCurveCommand(int id) {
  if (!ToolPanels->ArePanelsShown()) ToolPanels->SwitchToolDlgs(true);
  ToolPanels->ShowToolDlg(PANEL_TONES, true);
  auto* panel = dynamic_cast<CTonesDlg*>(ToolPanels->Panel(PANEL_TONES));
  if (!panel) return;
  if (id == ID_SET_ACTIVE_GRAPH)
    panel->SetActiveGraph(ActiveGraph() == 1 ? 0 : 1);
  else
    panel->OnSetA2Amax();
}

// The main frame's full-screen view and the commands that move the full-screen legend's
// active field: the window maximised without caption, menu and bars, the panels hidden and the
// material legend drawn over the view.

#include <QMenuBar>
#include <QStatusBar>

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

// The legend edits a raster layer's material in the engraving view: no full screen in milling,
// in the vector screen mode or over a vector layer.
bool IsFullScreenRefused(bool vectorScreen) {
  if (IsMillMode() || vectorScreen) return true;
  return gLayers && gLayers->GetLyr(gLayers->CurSlot).IsVector();
}

}  // namespace

void CMainFrame::SetFullScreen(bool on, bool force) {
  if (on && IsFullScreenRefused(IsVectorScreenMode())) {
    // A full screen kept from the last run that cannot come back ends here.
    XOptions.IsFullScreen = 0;
    return;
  }
  if (on == (XOptions.IsFullScreen != 0) && !force) return;
  // The legend belongs to the layer view: the layout view goes first, and full screen does not
  // start over a layout view that stays.
  if (on && IsStone() && !ToggleLayoutView()) return;
  const bool windowWasFull = XOptions.IsFullScreen != 0 && !NormalGeometry.isEmpty();
  XOptions.IsFullScreen = on ? 1 : 0;
  if (on) {
    if (!windowWasFull) SetFullScreenWindow(true);
    LayoutLegend(DpiX, DpiY);
    CollectLegendValues(true);
    ToolPanels->SwitchToolDlgs(false);
  } else {
    SetFullScreenWindow(false);
    ToolPanels->SwitchToolDlgs(true);
  }
  RedrawMainView(VIEW_ERASE);
  ModeMenus->UpdateAll();
}

void CMainFrame::SetFullScreenWindow(bool on) {
  const bool visible = isVisible();
  if (on) {
    NormalGeometry = saveGeometry();
    StatusBarWasShown = statusBar()->isVisibleTo(this);
    ToolBarWasShown = ToolBar && ToolBar->isVisibleTo(this);
  }
  if (InfoBar) InfoBar->setVisible(!on);
  statusBar()->setVisible(on ? false : StatusBarWasShown);
  if (ToolBar) ToolBar->setVisible(on ? false : ToolBarWasShown);
  menuBar()->setVisible(!on);
  // A new window frame shows the window anew: it keeps the keyboard, so F5 leaves again.
  setWindowFlag(Qt::FramelessWindowHint, on);
  if (on) {
    if (visible) showMaximized();
  } else {
    if (visible) showNormal();
    if (!NormalGeometry.isEmpty()) restoreGeometry(NormalGeometry);
    NormalGeometry.clear();
  }
  if (visible) activateWindow();
}

void CMainFrame::FitFullScreenToMode() {
  if (!XOptions.IsFullScreen) return;
  if (IsFullScreenRefused(IsVectorScreenMode())) {
    SetFullScreen(false, false);
    return;
  }
  // The new mode's menu and information bar are made shown: full screen hides them again.
  menuBar()->setVisible(false);
  if (InfoBar) InfoBar->setVisible(false);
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

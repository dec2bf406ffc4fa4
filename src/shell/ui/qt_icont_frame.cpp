#include "shell/ui/qt_icont_frame.h"

#include "common/frame/panel_rules.h"
#include "shell/ui/tool_panels.h"
#include "work/ui/inp_cont_dlg.h"
#include "trace/ui/save_icont_dlg.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"

namespace {

constexpr unsigned kIContZoomOff = 100;

}  // namespace

bool CQtIContFrame::IsIContPanelOpen() const { return Panels.IsOpen(PANEL_INPUT_CONTOUR); }

bool CQtIContFrame::ShowIContPanel(bool show) {
  // The shown flag follows, as the panel's own toggle would set it.
  if (Panels.IsShown(PANEL_INPUT_CONTOUR) != show) return Panels.TogglePanel(PANEL_INPUT_CONTOUR);
  return Panels.ShowToolDlg(PANEL_INPUT_CONTOUR, show);
}

bool CQtIContFrame::GetIContHasPoints() const {
  auto* panel = dynamic_cast<CInpContDlg*>(Panels.Panel(PANEL_INPUT_CONTOUR));
  return panel && panel->HasPoints;
}

void CQtIContFrame::SetIContHasPoints(bool on) {
  if (auto* panel = dynamic_cast<CInpContDlg*>(Panels.Panel(PANEL_INPUT_CONTOUR)))
    panel->HasPoints = on;
}

void CQtIContFrame::RefreshIContPanel(int flags) {
  if (auto* panel = dynamic_cast<CInpContDlg*>(Panels.Panel(PANEL_INPUT_CONTOUR)))
    panel->RefreshIContPanel(flags);
}

void CQtIContFrame::ZoomStep(bool in) { Zoom.ZoomStep(in); }

// Fitting the view to the contour belongs to the workpiece layout view, which is not built:
// nothing is zoomed, and the caller redraws (docs/stand-ins.md).
bool CQtIContFrame::ZoomToFit() { return false; }

void CQtIContFrame::SetContourZoom(bool on) {
  Zoom.SetContourModes(on);
  // The zoom in force is brought into the new range; leaving the mode goes back to 100 %.
  Zoom.SetZoom(on ? Zoom.InForce() : kIContZoomOff, true, true, false);
}

void CQtIContFrame::SwitchToolDlgs(bool show) { Panels.SwitchToolDlgs(show); }

int CQtIContFrame::RunSaveIContDlg(bool offer, bool disableYes) {
  return ::RunSaveIContDlg(Frame, offer, disableYes);
}

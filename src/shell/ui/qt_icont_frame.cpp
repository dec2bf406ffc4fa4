#include "shell/ui/qt_icont_frame.h"

#include "common/frame/panel_rules.h"
#include "shell/ui/main_frame.h"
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

// The main frame's "Zoom to fit" fits the contour taken so far.
bool CQtIContFrame::ZoomToFit() {
  auto* frame = qobject_cast<CMainFrame*>(Frame);
  return frame && frame->ZoomToFit(0) != 0;
}

bool CQtIContFrame::IsIContAutoFit() const {
  auto* panel = dynamic_cast<CInpContDlg*>(Panels.Panel(PANEL_INPUT_CONTOUR));
  return panel && panel->AutoFit;
}

void CQtIContFrame::SetContourZoom(bool on) {
  Zoom.SetContourModes(on);
  // The zoom in force is brought into the new range; leaving the mode goes back to 100 %.
  Zoom.SetZoom(on ? Zoom.InForce() : kIContZoomOff, true, true, false);
}

void CQtIContFrame::SwitchToolDlgs(bool show) { Panels.SwitchToolDlgs(show); }

int CQtIContFrame::RunSaveIContDlg(bool offer, bool disableYes) {
  return ::RunSaveIContDlg(Frame, offer, disableYes);
}

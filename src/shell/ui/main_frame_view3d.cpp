// The main frame's 3D pane: made beside the 2D view in relief scanning and milling, its width
// kept per mode, and the View menu's pane toggle, drawing switches, camera presets and zoom
// steps.

#include <QScreen>
#include <QSplitter>
#include <string>

#include "common/config/ini_state.h"
#include "common/frame/clock.h"
#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/splitter_pane_size.h"
#include "shell/view_3d_switches.h"
#include "shell/ui/main_frame.h"
#include "views/gl/scene_sources.h"
#include "views/surface_3d/relief_scene.h"
#include "views/toolpath_3d/mill_scene_pointer.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_factory.h"
#include "views/ui/view3d_pane.h"

namespace {

// Neither column of the split narrows below this.
constexpr int kMinPaneWidth = 100;
// The 2D view's width that pushes the 3D pane out of the splitter.
constexpr int kPushedOutWidth = 30000;

int PaneSizeEntry(int mode) { return mode == MD_SURF ? INI_SURF_SPLITTER_SIZE : INI_MILL_SPLITTER_SIZE; }

// The preset each camera command turns the pane to; -1 for other commands.
int PresetOfCommand(int id) {
  switch (id) {
    case ID_VIEW_ISOMETRIC: return 0;
    case ID_VIEW_TOP: return 1;
    case ID_VIEW_ALONG_X: return 2;
    case ID_VIEW_RIGHT_ALONG_X: return 3;
    case ID_VIEW_ALONG_Y: return 4;
    case ID_VIEW_ALONG_Y_BACK: return 5;
    default: return -1;
  }
}

}  // namespace

void CMainFrame::SetModeViews(int mode) {
  if (Pane3D) {
    delete Pane3D->Widget();
    Pane3D = nullptr;
  }
  const int screenWidth = screen() ? screen()->geometry().width() : 1024;
  SplitterPaneSize = SplitterPaneSizeOf(gIniState.Values[PaneSizeEntry(mode)], mode, screenWidth);
  // Milling's 2D view lists the toolpath from its top.
  if (mode == MD_MILL) View->SetListingFont(true, false);
  if (mode != MD_SURF && mode != MD_MILL) return;
  const IScene3D* scene = mode == MD_SURF ? &ReliefScene() : &ToolpathScene();
  Pane3D = MakeView3DPane(Splitter, scene, false, View3DFailureTold);
  if (!Pane3D) return;
  QWidget* pane = Pane3D->Widget();
  pane->setObjectName("View3D");
  pane->setMinimumWidth(kMinPaneWidth);
  View->setMinimumWidth(kMinPaneWidth);
  Splitter->addWidget(pane);
  Splitter->setStretchFactor(1, 1);
  const int total = std::max(Splitter->width(), SplitterPaneSize + kMinPaneWidth);
  Splitter->setSizes({std::max(SplitterPaneSize, kMinPaneWidth), total - SplitterPaneSize});
  // The milling pane reads the coordinates under the cursor and picks lines with Shift + right.
  if (mode == MD_MILL) Pane3D->Camera().SetPointer(&MillScenePointer());
  Pane3D->Camera().Reset(false, nullptr);
}

void CMainFrame::StoreSplitterPaneSize() {
  gIniState.Values[PaneSizeEntry(XOptions.Mode)] = std::to_string(SplitterPaneSize);
}

bool CMainFrame::Is3DPaneShown() const {
  return Pane3D && Splitter->sizes().value(1) > 0;
}

void CMainFrame::Toggle3DPane() {
  if (!Pane3D) return;
  const int total = Splitter->width();
  if (Is3DPaneShown()) {
    SplitterPaneSize = kPushedOutWidth;
    Splitter->setSizes({std::max(total, kMinPaneWidth), 0});
    return;
  }
  const int screenWidth = screen() ? screen()->geometry().width() : 1024;
  SplitterPaneSize = std::max(screenWidth / (XOptions.Mode == MD_SURF ? 4 : 6), kMinPaneWidth);
  Splitter->setSizes({SplitterPaneSize, std::max(total - SplitterPaneSize, kMinPaneWidth)});
}

bool CMainFrame::Run3DPaneCommand(int id) {
  if (id == ID_VIEW_3D) {
    Toggle3DPane();
    return true;
  }
  if (id == ID_VIEW_3D_WIREFRAME || id == ID_VIEW_3D_RELIEF) {
    TSurfScanOpt& o = XOptions.ScanOpt;
    const TViewPasses now{o.IsViewWire, o.IsViewFill};
    const TViewPasses next = id == ID_VIEW_3D_WIREFRAME ? FlipViewWire(now) : FlipViewFill(now);
    o.IsViewWire = next.Wire;
    o.IsViewFill = next.Fill;
    Redraw3DView(false);
    return true;
  }
  if (id == ID_ZOOM_IN || id == ID_ZOOM_OUT) {
    if (Pane3D) Pane3D->Camera().Zoom(id == ID_ZOOM_OUT);
    return true;
  }
  const int preset = PresetOfCommand(id);
  if (preset < 0) return false;
  if (Is3DPaneShown()) Pane3D->Camera().SetPresetView(preset, true);
  return true;
}

void CMainFrame::Redraw3DView(bool now) {
  if (!Pane3D) return;
  Pane3D->Camera().Redraw();
  if (now) Pane3D->Widget()->repaint();
}

bool CMainFrame::FollowScanIn3DView() {
  if (XOptions.Mode != MD_SURF || !Is3DPaneShown()) return false;
  if (!ReliefBoxScene().ScanRedrawDue(Clock().TickMs())) return false;
  Pane3D->Camera().Redraw();
  return true;
}

void CMainFrame::ResetView3D(bool keep) {
  if (Pane3D) Pane3D->Camera().Reset(keep, nullptr);
}

// "Workpiece layout view" (F8): the main frame shows the whole workpiece with every layer placed
// on it, or the current layer's picture alone again. Each view keeps its own zoom, scroll
// position and panel places.

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/tool_dlg.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/seams/workpiece_services.h"
#include "document/stone_preview/stone_preview.h"
#include "document/work_layers/layer_work_prep.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_queries.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "trace/step_grid.h"
#include "trace/trace_kinds.h"
#include "views/selection/selection.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "work/monitor/work_monitor.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr int MSG_VECTOR_CONTOUR_LAYOUT_ONLY = 457;  // "Vector images contour view works in ..."
// Back in the layer view a vector layer's program is made ready to work, as its frames: a
// layer that gives nothing to work says so.
constexpr int kLeaveGFileFlags =
    OLG_APPLY_SURFACE | OLG_BUILD_FRAMES | OLG_SHOW_EMPTY | OLG_EMPTY_FAILS;

// The Frames panel shows the contour of the layers (not the workpiece's) over a used vector
// layer: that view exists only in the layout view.
bool ShowsVectorContour() {
  const TFramePanelState* panel = OpenFramePanel();
  if (!panel || panel->TraceKind != TR_CONT || panel->IsWpContour || !gLayers) return false;
  const TLayer* cur = gLayers->GetLyrAt(-1);
  return cur && cur->IsUsed() && cur->IsVector();
}

// Running work holds a layer other than the current one: it becomes current. False when it
// cannot.
bool MakeBusyLayerCurrent() {
  if (!gLayers) return true;
  const int busy = GetBusyLyrSlot();
  if (busy < 0 || busy == gLayers->CurSlot) return true;
  const int pos = gLayers->GetLyrPos(busy);
  return pos >= 0 && gLayers->SetCurLyr(pos, false);
}

}  // namespace

bool CMainFrame::CanLeaveLayoutView() {
  if (!::ApplyPendingTransform(false, 0)) return false;
  if (ToolPanels->IsOpen(PANEL_FRAMES) && ShowsVectorContour()) {
    ErrorWinId(MSG_VECTOR_CONTOUR_LAYOUT_ONLY, STR_CAPTION_WARNING);
    return false;
  }
  return MakeBusyLayerCurrent();
}

void CMainFrame::ResetLayoutViewPlace() {
  LayoutScroll = {};
  if (!LayoutView) {
    XOptions.ZoomLayout = 100;
    return;
  }
  ViewZoom->SetZoom(100, true, true, false);
  if (View) View->ScrollTo(LayoutScroll);
}

void CMainFrame::LeaveLayoutView() {
  if (View) LayoutScroll = View->ScrollPos();
  if (ZeroPointMode) ToggleZeroPointMode();
  ToolPanels->SavePanelRects();
  LayoutView = false;
  gSelection.IsLayoutEditMode = false;
  // The picture's outline and its crossing check belong to the layout view.
  PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
  if (TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr; cur && cur->IsUsed())
    cur->X = SnapToStepGrid(cur->X, 0, XOptions);
  SetStonePreviewDirty(false);
  // A vector layer shows its program beside the 3D pane again, a picture its picture.
  const TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  VectorScreen = cur && cur->IsVector();
  if (VectorScreen) {
    SetModeViews(MD_MILL);
    ShowCurLayerListing(kLeaveGFileFlags, true);
  } else if (cur && cur->IsRaster()) {
    ViewServices().SetViewBmpHeader(*cur);
  }
  ReloadModeMenu();
}

void CMainFrame::EnterLayoutView() {
  ToolPanels->SavePanelRects();
  SaveRestoreLyrView(false);
  LayoutView = true;
  gSelection.IsLayoutEditMode = false;
  if (ZeroPointMode) ToggleZeroPointMode();
  if (const TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr; cur && cur->IsVector()) {
    SaveListedVecView();
    ResetInfoBar();
  }
  // The workpiece takes the whole view: the listing and the 3D pane go.
  if (VectorScreen || Pane3D) {
    VectorScreen = false;
    ListedSlot = -1;
    SetModeViews(MD_ENGRAVE);
    if (View) View->SetListingFont(false, false);
  }
  ReloadModeMenu();
  ToolPanels->SwitchToolDlgs(true);
  if (gLayers) gLayers->SetImgFrameLyrs();
  // The workpiece drawn again, with the picture's outline and its crossing check.
  if (gDoc) WorkpieceServices().SetStoneShape(gDoc->Stone, false);
}

bool CMainFrame::ToggleLayoutView() {
  if (!IsEngraveMode()) return false;
  if (LayoutView) {
    if (!CanLeaveLayoutView()) return false;
    LeaveLayoutView();
  } else {
    EnterLayoutView();
  }
  ModeMenus->UpdateAll();
  const bool busy = IsWorkRunning(true);
  if (ToolPanels->IsOpen(PANEL_FRAMES) || busy)
    AssignOffsets(ToolPanels->IsOpen(PANEL_FRAMES) ? GetFramePanelMode() : gWorkOffsets.TraceId,
                  LayoutView, 1);
  // Before the first idle pass the panels have not been arranged yet: the first show does it.
  // A job that starts, and the Frames panel (which may be what asked for the view, building
  // its trace), see the view change with the panels as they are: an arrangement may close and
  // make every panel anew, and the Frames panel's trace would go with it.
  // In full screen the panels are off and stay so.
  if (!XOptions.IsFullScreen) {
    if (FirstIdleDone && !busy && !ToolPanels->IsOpen(PANEL_FRAMES)) {
      ToolPanels->ArrangeToolDlgs();
    } else {
      for (int i = 0; i < N_TOOL_PANELS; ++i)
        if (i != PANEL_FRAMES && ToolPanels->IsOpen(i) && !ToolPanels->IsAllowed(i))
          ToolPanels->ShowToolDlg(i, false);
    }
  }
  if (InfoBar) InfoBar->ShowZoomOrLine();
  ToolPanels->UpdateToolDlgs(PANEL_WORK_REGION, static_cast<int>(TOOL_UPDATE_ENABLE));
  if (ToolPanels->IsOpen(PANEL_FRAMES)) {
    TFramePanel* frames = OpenFramePanelCore();
    if (frames && frames->IsTraceChoiceAvailable(frames->CurrentChoice())) {
      frames->InitFrameEdits();
      ToolPanels->UpdateToolDlgs(PANEL_FRAMES, static_cast<int>(PANEL_ALL_AND_ENABLE));
    } else {
      // The panel may be what switched the view, on its way to the trace it builds: it closes
      // once that is done, when its trace is still not there.
      QTimer::singleShot(0, this, [this] { CloseFramePanelWithoutTrace(); });
    }
  }
  if (View) {
    View->SetZeroPointMode(ZeroPointMode);
    View->UpdateView(VIEW_EVERYTHING);
  }
  ViewZoom->UpdateZoomCombo();
  ViewZoom->SetZoom(ViewZoom->InForce(), true, true, false);
  if (View) {
    if (LayoutView)
      View->ScrollTo(LayoutScroll);
    else
      SaveRestoreLyrView(true);
  }
  // Running work shows itself in the new view at once; without work there is nothing to show
  // (a poll then would put up the wait box of a machine command).
  if (busy) PollWorkStatus(false);
  if (View) View->setFocus();
  return true;
}

void CMainFrame::CloseFramePanelWithoutTrace() {
  if (!ToolPanels->IsOpen(PANEL_FRAMES)) return;
  const TFramePanel* frames = OpenFramePanelCore();
  if (frames && frames->IsTraceChoiceAvailable(frames->CurrentChoice())) return;
  ToolPanels->ShowToolDlg(PANEL_FRAMES, false);
  if (View) View->setFocus();
}

bool CMainFrame::SetLayoutView(bool on) {
  if (!IsEngraveMode()) return !on;
  if (LayoutView != on) ToggleLayoutView();
  return LayoutView == on;
}

// The engraving view's vector screen mode: the toolpath listing of a vector layer beside the
// 3D pane, as in milling, instead of the picture; the vector material table goes with it.

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/view_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "link/worker/work_queries.h"
#include "materials/material_tables.h"
#include "shell/command_tables.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"

namespace {

// The save-material question's Cancel.
constexpr int kMaterialAskCancel = 2;
// A vector layer made current shows its program as it would be worked (the scanned surface
// applied), keeping the place the user had in its listing when the file is written again.
constexpr int kListedGFileFlags = OLG_APPLY_SURFACE | OLG_KEEP_VIEW;

// The current layer when it is a vector layer of the table (not the placeholder).
TLayer* CurVectorLayer() {
  TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (!cur || !cur->IsVector() || (cur->Flags & LF_PLACEHOLDER)) return nullptr;
  return cur;
}

}  // namespace

bool CMainFrame::IsVectorScreenMode() const {
  switch (XOptions.Mode) {
    case MD_MILL:
      return true;
    case MD_ENGRAVE:
      if (LayoutView) return gLayers && gLayers->GetLyr(gLayers->CurSlot).IsVector();
      return VectorScreen;
    default:
      return false;
  }
}

int CMainFrame::SetVectorScreenMode(bool on) {
  if (XOptions.Mode != MD_ENGRAVE || IsFramePanelOpen() || IsWorkRunning(true)) return 0;
  if (on == VectorScreen) return 1;
  const bool noLayers = !gLayers || !gLayers->HasLayers();
  if (noLayers && MaterialTables().MtModified) {
    // The edited material belongs to the table that is left.
    if (PanelServices().AskMaterialName(0) == kMaterialAskCancel) return 0;
    PanelServices().SetCurMaterialIndex(0);
  }
  MaterialTables().SetActiveMaterialSet(on);
  if (noLayers && gLayers) {
    // The placeholder layer takes the kind of the view and the table's current material.
    TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
    if (on)
      layer.Flags |= LF_VECTOR;
    else
      layer.Flags &= ~LF_VECTOR;
    const TMaterialSetView set = MaterialTables().GetMaterialSet(-1);
    const int index = set.CurIndex >= 0 && set.CurIndex < set.Count ? set.CurIndex : 0;
    MaterialTables().SelectMaterial(index, true, true);
  }
  if (InfoBar) InfoBar->ShowZoomOrLine();
  if (LayoutView) {
    VectorScreen = on;
  } else if (on) {
    ShowSplitView();
  } else {
    ShowPictureView();
  }
  // Before the first idle pass the panels have not been placed yet: the first show does it.
  if (FirstIdleDone) ToolPanels->ArrangeToolDlgs();
  return 1;
}

void CMainFrame::FollowLayerKind(bool vector) {
  if (!vector || !VectorScreen || LayoutView) {
    SetVectorScreenMode(vector);
    return;
  }
  // Running work and the Frames panel load the layers they work themselves.
  if (XOptions.Mode != MD_ENGRAVE || IsFramePanelOpen() || IsWorkRunning(true)) return;
  const TLayer* cur = CurVectorLayer();
  if (!cur || (cur->Slot == ListedSlot && ToolpathServices().GetToolpathLyr() == cur->Slot)) return;
  SaveListedVecView();
  ShowCurLayerListing(kListedGFileFlags, false);
}

void CMainFrame::ShowSplitView() {
  VectorScreen = true;
  SetModeViews(MD_MILL);
  ReloadModeMenu();
  ShowCurLayerListing(kListedGFileFlags, false);
  View->UpdateView(VIEW_ERASE);
}

void CMainFrame::ShowPictureView() {
  SaveListedVecView();
  VectorScreen = false;
  SetModeViews(MD_ENGRAVE);
  View->SetListingFont(false, false);
  ReloadModeMenu();
  if (const TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr; cur && cur->IsRaster())
    ViewServices().SetViewBmpHeader(*cur);
  View->UpdateView(VIEW_ERASE);
}

void CMainFrame::ShowCurLayerListing(int gFileFlags, bool force) {
  TLayer* cur = CurVectorLayer();
  IToolpathServices& toolpath = ToolpathServices();
  if (cur && (force || toolpath.GetToolpathLyr() != cur->Slot))
    OpenLyrGFile(*cur, gFileFlags, nullptr, nullptr);
  const int lines = toolpath.GetToolpathLineCount();
  if (lines > 0) MillViewServices().RefreshListing(lines);
  ListedSlot = cur ? cur->Slot : -1;
  if (cur) cur->SaveVecView(1);
  Redraw3DView(false);
}

void CMainFrame::SaveListedVecView() {
  const int slot = ListedSlot;
  ListedSlot = -1;
  // The listing shows that layer's program only while the toolpath is still its own.
  if (!gLayers || slot < 0 || slot >= MAX_N_LAYERS || ToolpathServices().GetToolpathLyr() != slot)
    return;
  TLayer& listed = gLayers->GetLyr(slot);
  if (listed.IsUsed() && listed.IsVector()) listed.SaveVecView(0);
}

void CMainFrame::ReloadModeMenu() {
  if (XOptions.IsFullScreen) return;
  const bool engraving = XOptions.Mode == MD_ENGRAVE;
  ModeMenus->LoadModeMenu(GetModeResourceId(XOptions.Mode), engraving,
                          engraving && VectorScreen && !LayoutView);
  ModeMenus->UpdateAll();
}

// The engraving view's vector screen mode: the toolpath listing of a vector layer beside the
// 3D pane, as in milling, instead of the picture; the vector material table goes with it.

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_queries.h"
#include "materials/material_tables.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"

namespace {

// The save-material question's Cancel.
constexpr int kMaterialAskCancel = 2;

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
  VectorScreen = on;
  if (InfoBar) InfoBar->ShowZoomOrLine();
  if (!LayoutView) {
    // The toolpath's pane and listing, or the picture view alone.
    SetModeViews(on ? MD_MILL : MD_ENGRAVE);
    if (!on) View->SetListingFont(false, false);
    if (!XOptions.IsFullScreen) SetModeMenu(XOptions.Mode);
    View->UpdateView(VIEW_ERASE);
  }
  ToolPanels->ArrangeToolDlgs();
  return 1;
}

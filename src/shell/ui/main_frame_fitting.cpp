// The main frame's fitting commands: "Zoom to fit", "Zoom to work region" and "Optimal zoom",
// scrolling the 2D view to a place, and "Reset workpiece...".
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "document/seams/panel_services.h"
#include "document/seams/stone_preview_services.h"
#include "raster/material/material.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "shell/workpiece_shape.h"
#include "surface/confirm_delete_scan.h"
#include "trace/escan/escan_record.h"
#include "trace/icont/icont_record.h"
#include "views/layout/fit_zoom.h"
#include "views/mapping/view_mapping.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_pane.h"
#include "views/ui/view_zoom.h"

namespace {

// The 3D view's preset that looks from the top.
constexpr int kTopPreset = 1;

// The current layer holds something to fit: a raster layer its working picture with data, a
// vector layer its path.
bool CurLyrHoldsContent() {
  const TLayer* l = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  if (!l || !l->IsUsed()) return false;
  if (l->IsVector()) return l->VecPath != nullptr;
  return l->WorkImg.IsMapped() && l->WorkImg.Height > 0;
}

TFitRect LayoutFitRect(bool& region) {
  if (gICont) {
    region = false;
    std::vector<std::pair<int32_t, int32_t>> points;
    for (const Txy& p : gICont->Points) points.push_back({p.x, p.y});
    return ContourFitRect(points, gViewMapping.WorkOrgX, gViewMapping.WorkOrgY);
  }
  if (gEScan) {
    region = false;
    return EScanFitRect(gEScan->NArCirc > 0, gEScan->Rect, gEScan->ScanStepX, gEScan->ScanStepY,
                        gViewMapping.WorkOrgX, gViewMapping.WorkOrgY);
  }
  if (region) {
    if (IsRectEmpty(gSelection.Rect) || gSelection.Layer != SEL_WORK_UNITS) return {};
    const TRect& r = gSelection.Rect;
    return {r.left, r.top, r.right, r.bottom};
  }
  if (!gLayers || gLayers->FrameCount <= 0) return {};
  return {gLayers->FrameLeft, gLayers->FrameTop, gLayers->FrameRight, gLayers->FrameBottom};
}

}  // namespace

int CMainFrame::ZoomToFit(int region) {
  const bool hasPicture = gLayers && gLayers->HasLayers();
  if (!IsSurfMode() && !hasPicture && !gICont && !gEScan) return 0;
  if (!View) return 0;
  const int margin = region ? static_cast<int>(std::lround(View->logicalDpiY() * 3.5 / 72)) : 0;
  const int bar = Is3DPaneShown() ? 0 : View->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const TViewPoint client = View->ClientSize();
  const int cw = client.x + (View->verticalScrollBar()->isVisible() ? bar : 0);
  const int ch = client.y + (View->horizontalScrollBar()->isVisible() ? bar : 0);
  int z = 0;
  TFitRect r;
  TViewMapping fitted;
  bool wantRegion = region != 0;
  if (IsStone()) {
    r = LayoutFitRect(wantRegion);
    if (r.Right <= r.Left || r.Bottom <= r.Top) return 0;
    TMappingInput in;
    in.Client = {0, 0, cw, ch};
    in.Fit = true;
    in.LayoutZoom = 100;
    in.ContourField = gICont || gEScan;
    in.WorkpieceWidth = gDoc ? gDoc->Stone.Width : 0;
    in.WorkpieceHeight = gDoc ? gDoc->Stone.Height : 0;
    in.Margins = MakeViewMargins(View->logicalDpiX(), View->logicalDpiY());
    CalcViewMapping(fitted, in);
    TLayoutFit f;
    f.RectW = r.Right - r.Left;
    f.RectH = r.Bottom - r.Top;
    f.Scale = fitted.Scale;
    f.FieldW = fitted.FieldEndX - fitted.FieldOrgX;
    f.FieldH = fitted.FieldEndY - fitted.FieldOrgY;
    f.Client = {0, 0, cw, ch};
    f.Margins = in.Margins;
    f.ScrollW = f.ScrollH = bar;
    z = LayoutFitZoom(f);
  } else {
    if (!CurLyrHoldsContent()) return 0;
    if (wantRegion && (IsRectEmpty(gSelection.Rect) || gSelection.Layer != GetViewLyrIndex())) return 0;
    // While the 3D pane is open the fit is the 3D view's: it turns to look from the top.
    if (!IsSurfMode() && Is3DPaneShown()) {
      Pane3D->Camera().SetPresetView(kTopPreset, true);
      return 0;
    }
    const TLyrViewState state = ReadLyrViewState();
    const TShownImage shown = GetShownLyrImage(state, false);
    if (!shown.Img) return 0;
    r = wantRegion ? TFitRect{gSelection.Rect.left, gSelection.Rect.top, gSelection.Rect.right, gSelection.Rect.bottom}
                   : TFitRect{0, 0, shown.Width, shown.Height};
    TLayerFit f;
    f.RectW = r.Right - r.Left;
    f.RectH = r.Bottom - r.Top;
    f.ClientW = cw;
    f.ClientH = ch;
    f.Region = wantRegion;
    f.Margin = margin;
    f.ScrollW = f.ScrollH = bar;
    z = LayerFitZoom(f);
  }
  if (z <= 0) return 0;
  const unsigned before = ViewZoom->InForce();
  ViewZoom->SetZoom(static_cast<unsigned>(z), false, true, false);
  int changed = ViewZoom->InForce() != before ? 1 : 0;
  // The contour modes' drawing lies anywhere on their 4000 mm field: it is brought to the
  // middle of the view, as the work region is, or the fitted zoom would show some other place.
  // The mapping is first made for the client as it is now: the view may have been resized (its
  // scroll bars come and go) since it was last made.
  const bool contourModes = IsStone() && (gICont || gEScan);
  if (contourModes) View->UpdateView(VIEW_UPDATE_SIZES);
  if (wantRegion || contourModes) {
    const double k = IsStone() ? gViewMapping.Scale : ViewZoom->InForce() / 100.0;
    const int ox = IsStone() ? gViewMapping.Left : 0, oy = IsStone() ? gViewMapping.Top : 0;
    const TViewPoint now = View->ClientSize();
    const int m = wantRegion ? margin : 0;
    const int x = static_cast<int>(
        std::lround(ox + r.Left * k - (now.x - m / 2 - (r.Right - r.Left) * k) / 2));
    const int y = static_cast<int>(
        std::lround(oy + r.Top * k - (now.y - m / 2 - (r.Bottom - r.Top) * k) / 2));
    changed |= ScrollViewTo({std::max(0, x), std::max(0, y)});
  }
  return changed;
}

void CMainFrame::ZoomOptimal() {
  TMaterial m;
  const bool comb = GetCurLyrMaterial(m) >= 0 && m.MtMode == MT_COMBINED;
  const bool ready = StonePreviewServices().IsStonePreviewReady();
  const std::optional<unsigned> z = OptimalZoom(comb, comb ? m.CombM : 0, XOptions.IsExtViewEnable != 0, ready);
  if (!z) return;
  // The finished preview's zoom is meant for the preview: it is shown from now on.
  if (!comb && !XOptions.IsExtView) {
    XOptions.IsExtView = 1;
    ViewZoom->UpdateZoomCombo();
    RedrawMainView(REDRAW_PICTURE_CHANGED);
  }
  if (*z == ViewZoom->InForce()) return;
  ViewZoom->SetZoom(*z, false, true, true);
}

int CMainFrame::ScrollViewTo(TViewPoint pos) {
  if (!View) return 0;
  const std::optional<TViewPoint> to = ScrollTarget(View->ScrollPos(), View->ClientSize(), View->TotalSize(), pos);
  if (!to) return 0;
  View->UpdateView(VIEW_FULL_REFRESH);
  View->ScrollTo(*to);
  return 1;
}

void CMainFrame::ResetWorkpieceShape() {
  if (!gDoc) return;
  if (!ConfirmDeleteSurfaceScan()) return;
  gDoc->Stone.Reset();
  SetStoneShape(gDoc->Stone, STONE_RECT, std::string(), true);
  if (!LayoutView) ToggleLayoutView();
  ToolPanels->UpdateToolDlgs(-1, static_cast<int>(PANEL_ALL_AND_ENABLE));
  if (!IsMillMode() && gLayers) gLayers->SetModified(static_cast<int>(ALL_LAYERS_MASK), true, false, false);
  if (View) View->UpdateView(VIEW_EVERYTHING);
}

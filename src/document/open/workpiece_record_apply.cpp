/*
 * Puts a layout's saved workpiece record back into the program in two separate steps. One fills
 * the workpiece settings and the layer table's contour and Photoshop values; the other restores
 * the current layer, selection, zoom and scrolling. The second step looks up used slots in the
 * layer table, so the layers must be loaded before it runs.
 */
#include "document/open/workpiece_record_apply.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "document/open/doc_open_state.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/view_services.h"
#include "document/seams/workpiece_services.h"

namespace {

// Only equal edges count as empty; a rectangle with left greater than right still passes as a
// selection.
bool IsEmptyRect(const TRect& r) { return r.left == r.right || r.top == r.bottom; }

bool IsLayoutViewOn() { return gMainFrame && gMainFrame->IsLayoutView(); }

// The current layer from the record when it names a used, listed slot; else the first used
// slot (or 0) with no selection and no locked layer.
void TakeCurrentLayer(const TLayoutWorkpiece& rec) {
  TLayers& t = *gLayers;
  const int cur = rec.CurLayer;
  // The range is tested first because the slot number comes from the file and is used as an index.
  // A slot that is used but has no place in the list is refused as well.
  if (cur >= 0 && cur < MAX_N_LAYERS && t.GetLyr(cur).IsUsed() && t.GetLyrPos(cur) >= 0) {
    t.CurSlot = cur;
    t.SelMask = rec.SelMask;
    t.LockedMask = rec.LockedMask;
  } else {
    t.CurSlot = 0;
    for (int s = 0; s < MAX_N_LAYERS; ++s) {
      if (t.GetLyr(s).IsUsed()) {
        t.CurSlot = s;
        break;
      }
    }
    t.SelMask = 0;
    t.LockedMask = 0;
  }
  // The position is negative for a slot that is not in the list, as can happen when no slot is
  // used; 0 is taken then.
  t.CurPos = std::max(0, t.GetLyrPos(t.CurSlot));
}

}  // namespace

void ApplyWorkpieceRecord(const TLayoutWorkpiece& rec, const std::string& contourPath,
                          const std::string& psdPath, TStoneInfo& stone) {
  stone.ZeroKind = rec.ZeroKind;
  stone.ZeroX = rec.ZeroX;
  stone.ZeroY = rec.ZeroY;
  stone.Width = rec.Width;
  stone.Height = rec.Height;
  // A contour that cannot be read gives the rectangle, as the outline builder would.
  const bool contourLost =
      rec.Shape == STONE_CONTOUR && (contourPath.empty() || access(contourPath.c_str(), R_OK) != 0);
  stone.Shape = contourLost ? STONE_RECT : rec.Shape;
  stone.ContourPath = contourLost ? std::string() : contourPath;
  // The outline is built from the settings, so all the fields above must be filled before this
  // call.
  WorkpieceServices().SetStoneShape(stone, true);
  TLayers& t = *gLayers;
  t.ContourOfsX = rec.ContourOfsX;
  t.ContourOfsY = rec.ContourOfsY;
  t.ContourOrgX = rec.PsdContourLeft;
  t.ContourOrgY = rec.PsdContourTop;
  // An empty path keeps the one the table already has, while the sizes and the step below are
  // taken from the record in any case.
  if (!psdPath.empty()) t.PsdPath = psdPath;
  t.PsdWidth = rec.PsdWidth;
  t.PsdHeight = rec.PsdHeight;
  t.PsdStep = rec.PsdStep;
  if (contourLost)
    ErrorWinStr(FormatPathText(MSG_OPEN_CONTOUR, contourPath), MSG_CAPTION_ERR);
}

void ApplyLayoutView(const TLayoutWorkpiece& rec) {
  TakeCurrentLayer(rec);
  TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  // With no used slot the current slot falls back to 0, which holds no layer whose material could
  // be selected.
  if (cur.IsUsed()) MaterialTableServices().SelectMaterialSet(&cur);
  IViewServices& view = ViewServices();
  if (IsEmptyRect(rec.SelRect)) {
    view.ClearSelectionRect();
  } else {
    SetViewLyr(rec.SelLayer);
    view.SetSelectionRect(rec.SelRect, rec.SelLayer);
  }
  const bool engraving = XOptions.Mode == MD_ENGRAVE;
  // In engraving with the layout view already on, zoom and scroll wait for the block at the end.
  // When the view is off but the record wants it on, they are set here for the layer's view and
  // again after the toggle for the layout view.
  if (!IsLayoutViewOn() || !engraving) {
    view.SetZoom(rec.Zoom);
    view.ScrollTo(rec.ScrollX, rec.ScrollY);
  }
  if (IsLayoutViewOn() != (rec.LayoutView != 0)) {
    // The toggle shows another view; the layer's own view is kept across it.
    const int scrollX = cur.ViewScrollX, scrollY = cur.ViewScrollY, zoom = cur.ViewZoom;
    DocFrameServices().SetLayoutView(rec.LayoutView != 0);
    cur.ViewScrollX = scrollX;
    cur.ViewScrollY = scrollY;
    cur.ViewZoom = zoom;
  }
  if (IsLayoutViewOn() && engraving) {
    // The limits are asked for after the toggle, when the layout view is the one shown. The text
    // shows the zoom that the call returned, which need not be the one requested.
    const int zoom = view.SetZoom(std::clamp(rec.Zoom, view.GetMinZoom(), view.GetMaxZoom()));
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(zoom));
    view.ShowZoomText(text);
    view.ScrollTo(rec.ScrollX, rec.ScrollY);
  }
  gLayers->PanelScroll = rec.PanelScroll;
  LayersPanelServices().UpdateLyrScrollRange();
}

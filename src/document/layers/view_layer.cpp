/*
 * Tracks which layer the view shows and moves scroll and zoom between the view and the layer
 * records. A shown layer is held as its base slot, so a repeat pass counts as shown with its base.
 * SetViewLyr stores the choice, and RedrawLyrArea asks IsViewLyr before touching the view's
 * selection rectangle.
 */
#include "document/layers/view_layer.h"

#include <cstdio>

#include "common/frame/state_queries.h"
#include "document/layers/layer_pictures.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int ALL_LAYERS = -2;

int gViewLyr = -1;

// The slot (-1 current) when it lies in 0..29, else -1.
int ResolveSlot(int slot) {
  if (slot == -1 && gLayers) slot = gLayers->CurSlot;
  return slot >= 0 && slot < MAX_N_LAYERS ? slot : -1;
}

}  // namespace

int GetViewLyrIndex() {
  if (IsStone()) return ALL_LAYERS;
  return gLayers ? GetBaseLyr(gLayers->CurSlot) : -1;
}

bool IsViewLyr(int slot) {
  // Until something chose the view's layer, the view shows the one it draws by its own rule.
  const int shown = gViewLyr == -1 ? GetViewLyrIndex() : gViewLyr;
  // Tested before resolving, because ResolveSlot would turn -2 into -1.
  if (slot == ALL_LAYERS) return shown == ALL_LAYERS;
  slot = ResolveSlot(slot);
  if (slot < 0 || !gLayers) return false;
  return shown == ALL_LAYERS || shown == GetBaseLyr(slot);
}

int GetViewLyr() { return gViewLyr; }

void SetViewLyr(int slot) {
  int shown = ALL_LAYERS;
  if (slot != ALL_LAYERS) {
    slot = ResolveSlot(slot);
    if (slot < 0 || !gLayers || !gLayers->GetLyr(slot).IsUsed()) return;
    shown = GetBaseLyr(slot);
  }
  if (shown == gViewLyr) return;
  gViewLyr = shown;
  PanelServices().EnableWorkRgnEdits(IsStone());
}

void ResetViewLyr() { gViewLyr = -1; }

void SaveRestoreLyrView(bool restore) {
  if (!IsEngraveMode() || IsStone()) return;
  TLayer* l = GetRasterLyr(-1);
  if (!l) return;
  IViewServices& s = ViewServices();
  if (!restore) {
    s.GetScrollPos(l->ViewScrollX, l->ViewScrollY);
    l->ViewZoom = s.GetZoom();
    return;
  }
  int zoom = l->ViewZoom;
  // A stored zoom outside the view's present limits is replaced by 100.
  if (zoom < s.GetMinZoom() || zoom > s.GetMaxZoom()) zoom = 100;
  const int current = s.GetZoom();
  if (zoom != current) {
    const int now = s.SetZoom(zoom);
    s.SetLastZoom(current);
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(now));
    s.ShowZoomText(text);
    s.UpdateView(VIEW_UPDATE_SIZES);
  }
  // Last, so that the stored position is applied at the restored zoom.
  s.ScrollTo(l->ViewScrollX, l->ViewScrollY);
}

// Acts only when the slot is on view; with a single layer shown, that layer must also not be a
// vector one. With a null rect and keep false, the old rectangle is just cleared.
void RedrawLyrArea(int slot, const TRect* rect, bool keep) {
  slot = ResolveSlot(slot);
  if (slot < 0 || !gLayers) return;
  const bool all = IsViewLyr(ALL_LAYERS);
  if (!all && (!IsViewLyr(slot) || gLayers->GetLyr(slot).IsVector())) return;
  IViewServices& s = ViewServices();
  if (!keep) s.ClearSelectionRect();
  if (rect) s.SetSelectionRect(*rect, all ? ALL_LAYERS : GetBaseLyr(slot));
}

#include "document/edits/crop_selection.h"

#include <cstdint>
#include <vector>

#include "common/frame/state_queries.h"
#include "document/edits/blank_layer.h"
#include "document/edits/crop_layer.h"
#include "document/edits/crop_region_rule.h"
#include "document/edits/crop_vec_layer.h"
#include "document/edits/vec_path_placement.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/work_region_rect.h"
#include "document/seams/picture_dlg_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_redo.h"

namespace {

constexpr int OP_CROP_SELECTION = 837;

bool IsEmptyCropRect(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Other layers than the current one are selected in the Layers panel.
bool OthersSelectedToCrop(const TLayers& t) {
  const uint32_t inUse = t.Count >= 32 ? ~0u : (1u << t.Count) - 1;
  return (t.SelMask & inUse & ~(1u << t.CurPos)) != 0;
}

// The slots the user chose: the image frame's visible members that are not repeat passes, or
// the current layer's base. False when the choice was cancelled.
bool ChooseCropLayers(std::vector<int>& slots) {
  TLayers& t = *gLayers;
  const int answer =
      OthersSelectedToCrop(t) ? PictureDlgServices().AskCropLayers() : CROP_CURRENT_LAYER;
  if (answer == CROP_CURRENT_LAYER) {
    slots.push_back(GetBaseLyr(t.CurSlot));
    return true;
  }
  if (answer != CROP_SELECTED_LAYERS) return false;
  for (int i = 0; i < t.FrameCount && i < MAX_N_LAYERS; ++i) {
    const TLayer& l = t.GetLyr(t.FrameSlots[static_cast<size_t>(i)]);
    if (l.IsUsed() && l.IsVisible() && !l.IsRepeat()) slots.push_back(l.Slot);
  }
  return true;
}

int CropLayout(bool* cancel) {
  std::vector<int> slots;
  if (!ChooseCropLayers(slots)) return 0;
  if (slots.empty()) return 1;
  TLayers& t = *gLayers;
  const TRect region = GetWorkRegion();
  if (!BeginUndoableOp(OP_CROP_SELECTION)) return 0;
  bool ok = true;
  bool needsCut = false;
  for (int slot : slots) {
    TLayer& l = t.GetLyr(slot);
    if (l.IsVector()) {
      const TPathPlacement where = PlaceVecPathInRect(l, region);
      needsCut = where == TPathPlacement::Across;
      ok = CropVecLayer(l, where, true) != 0;
    } else if (l.IsRaster()) {
      const TRect r = GetLyrWorkRegionRect(l);
      ok = (IsEmptyCropRect(r) ? BlankLayerImage(l) : CropLayerToRect(l, r, cancel)) != 0;
    }
    if (!ok) break;
  }
  if (!ok) UndoRedo(false, true);
  t.SetImgFrameLyrs();
  EndEditMode(ok);
  if (needsCut) ShowPathCutNotBuilt();
  return ok ? 1 : 0;
}

// The picture starts where it started before: the region was drawn on it as it stood.
int CropCurrentLayer(bool* cancel) {
  TLayer& l = gLayers->GetLyr(GetBaseLyr(gLayers->CurSlot));
  if (!l.IsUsed() || !l.IsRaster()) return 0;
  const TRect r = GetLyrWorkRegionRect(l);
  if (IsEmptyCropRect(r)) return 0;
  if (!BeginUndoableOp(OP_CROP_SELECTION)) return 0;
  const int32_t x = l.X, y = l.Y;
  const bool ok = CropLayerToRect(l, r, cancel) != 0;
  if (ok) {
    l.X = x;
    l.Y = y;
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  } else {
    UndoRedo(false, true);
  }
  EndEditMode(ok);
  return ok ? 1 : 0;
}

}  // namespace

int CropSelection(bool* cancel) {
  if (!gLayers || !gLayers->HasLayers() || IsSelectionEmpty()) return 0;
  gLayers->SetImgFrameLyrs();
  if (!CheckLyrsUnlocked(0, false)) return 0;
  if (cancel) *cancel = false;
  switch (GetCropRegionKind()) {
    case TCropRegionKind::Layers: return CropLayout(cancel);
    case TCropRegionKind::Layer: return CropCurrentLayer(cancel);
    case TCropRegionKind::None: break;
  }
  return 0;
}

/*
 * Turns the kind of region into one of two undoable crops. Both keep the same order: the record is
 * begun, a layer's undo information is saved before it changes, its repeat passes take the result,
 * and a failure is rolled back before EndEditMode closes the edit. Locks, empty regions and the
 * user's choice are dealt with before the record is begun, so a refusal there leaves nothing to
 * undo.
 */
#include "document/edits/crop_selection.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "common/frame/state_queries.h"
#include "document/edits/blank_layer.h"
#include "document/edits/crop_layer.h"
#include "document/edits/crop_region_rule.h"
#include "document/edits/crop_vec_layer.h"
#include "document/edits/image_op_frame.h"
#include "document/edits/layer_edit_steps.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/path_clip_services.h"
#include "document/seams/picture_dlg_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_redo.h"

namespace {

bool IsEmptyCropRect(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Other layers than the current one are selected in the Layers panel.
bool OthersSelectedToCrop(const TLayers& t) {
  // Shifting a 32-bit value by 32 is undefined, so a full table takes all bits directly. With
  // Count 3 the mask is 7; at CurPos 1 a SelMask of 2 gives false and 6 gives true.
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

// One chosen layer cut to the region on the workpiece.
bool CropChosenLayer(TLayer& l, bool* cancel) {
  if (l.IsVector()) {
    const std::optional<TLayerRegion> region = GetLayerRegion(l);
    if (!region) return false;
    TVecPath clipped;
    const int clip = PathClipServices().ClipVecPathSel(l, region->Rect, &clipped);
    return CropVecLayer(l, clip, clipped, true) != 0;
  }
  // A layer that is neither a drawing nor a picture is left alone and counts as done, so it does
  // not stop the others.
  if (!l.IsRaster()) return true;
  // An empty rectangle means that the region misses this picture: it is blacked out at its full
  // size, as there is nothing to cut it down to.
  const TRect r = GetLyrWorkRegionRect(l);
  return (IsEmptyCropRect(r) ? BlankLayerImage(l) : CropLayerToRect(l, r, cancel)) != 0;
}

int CropLayout(bool* cancel) {
  std::vector<int> slots;
  if (!ChooseCropLayers(slots)) return 0;
  // No visible member to crop counts as success, and no undo record is begun for it.
  if (slots.empty()) return 1;
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return 0;
  TLayers& t = *gLayers;
  bool ok = true;
  for (int slot : slots) {
    TLayer& l = t.GetLyr(slot);
    SaveLyrUndoInfo(l);
    ok = CropChosenLayer(l, cancel);
    if (!ok) break;
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  }
  // The rollback comes before the frame is rebuilt, so that the frame is made from the layers as
  // they finally stand.
  if (!ok) UndoRedo(false, true);
  t.SetImgFrameLyrs();
  EndEditMode(ok);
  return ok ? 1 : 0;
}

// The picture starts where it started before: the region was drawn on it as it stood.
int CropCurrentLayer(bool* cancel) {
  TLayer& l = gLayers->GetLyr(GetBaseLyr(gLayers->CurSlot));
  if (!l.IsUsed() || !l.IsRaster()) return 0;
  const TRect r = GetLyrWorkRegionRect(l);
  if (IsEmptyCropRect(r)) return 0;
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return 0;
  // CropLayerToRect moves the layer by what it cuts off, so the old place is remembered here and
  // put back before the repeat passes copy it.
  const int32_t x = l.X, y = l.Y;
  SaveLyrUndoInfo(l);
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

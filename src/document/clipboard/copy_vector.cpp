/*
 * Copies or clears the part of vector drawings inside a selection. A copy joins the clipped parts
 * of the taken layers into one path in layout coordinates, which KeepOwnVecCopy stores in
 * gClipState while only a token goes to the clipboard; the toolpath copy ends in the same
 * function. Clearing works the other way round: it computes what lies outside the selection and
 * hands that to CropVecLayer for the layer's base, as one undoable operation.
 */
#include "document/clipboard/copy_vector.h"

#include <memory>
#include <string>
#include <vector>

#include "common/math/rounding.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/clipboard/copy_clear.h"
#include "document/clipboard/copy_selection.h"
#include "document/edits/crop_vec_layer.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_table.h"
#include "document/seams/path_clip_services.h"
#include "document/undo/edit_frame.h"

namespace {

// The layers a vector copy takes: the layer itself when visible, with merge the other visible
// drawings of at least 2 points, each base once.
std::vector<const TLayer*> TakenLayers(const TLayer& layer, bool merge, int& skipped) {
  std::vector<const TLayer*> taken;
  uint32_t bases = 0;
  if (layer.IsVisible()) {
    taken.push_back(&layer);
    // One bit per base slot: with the layer's base in slot 3 the mask starts as 8, and another
    // layer on that base is passed over.
    bases |= 1u << GetBaseLyr(layer.Slot);
  }
  if (!merge) return taken;
  for (int pos = 0; pos < gLayers->Count; ++pos) {
    const TLayer* other = gLayers->GetLyrAt(pos);
    if (!other || other == &layer || !other->IsVisible()) continue;
    if (other->IsRaster()) {
      ++skipped;
      continue;
    }
    const uint32_t bit = 1u << GetBaseLyr(other->Slot);
    if (!other->IsVector() || !other->VecPath || other->VecPath->points.size() < 2 || (bases & bit))
      continue;
    bases |= bit;
    taken.push_back(other);
  }
  return taken;
}

// Adds the layer's part inside the selection to the path, in layout micrometres.
void AddLayerPart(const TLayer& l, const TRect& selection, TVecPath& path) {
  if (!l.VecPath) return;
  TVecPath clipped;
  const int res = PathClipServices().ClipVecPathSel(l, selection, &clipped);
  const TVecPath* part = res == PATH_CLIP_WHOLE ? l.VecPath.get() : res == PATH_CLIP_CUT ? &clipped : nullptr;
  if (!part) return;
  // Layer positions are in 1/16 micrometre: X 32000 is 2000 micrometres, and with VecX 500 the
  // points move by 1500.
  const float dx = static_cast<float>(l.X * 0.0625 - l.VecX);
  const float dy = static_cast<float>(l.Y * 0.0625 - l.VecY);
  for (size_t i = 0; i < part->points.size(); ++i) {
    path.points.push_back({part->points[i].x + dx, part->points[i].y + dy});
    path.types.push_back(part->types[i]);
  }
}

}  // namespace

int CopyVectorSelection(TLayer& layer, const TRect& selection, int flags, int& skipped) {
  const std::vector<const TLayer*> taken = TakenLayers(layer, (flags & CLIP_MERGE) != 0, skipped);
  if (taken.empty()) return MSG_SEL_EMPTY;
  auto path = std::make_shared<TVecPath>();
  for (const TLayer* l : taken) AddLayerPart(*l, selection, *path);
  if (path->points.size() < 2) return MSG_SEL_EMPTY;
  return KeepOwnVecCopy(std::move(path), layer.Color);
}

int KeepOwnVecCopy(std::shared_ptr<TVecPath> path, uint32_t color) {
  // The bounds must be taken before ShiftVecPathToOrigin moves the path, or the copy's place in
  // the layout would be lost.
  const TRectF b = GetVecPathBounds(*path);
  const std::string token = NewClipToken();
  std::vector<TClipItem> items;
  items.push_back({CLIP_MIME_TOKEN, std::vector<uint8_t>(token.begin(), token.end())});
  if (!ClipboardServices().Put(std::move(items))) return MSG_CANT_COPY;
  gClipState.Token = token;
  gClipState.OrgX = RoundToInt(b.x * 16.0);
  gClipState.OrgY = RoundToInt(b.y * 16.0);
  // These two hold the right and bottom edges, not a size: x 1500 and width 500 give 2000 * 16 =
  // 32000.
  gClipState.ExtW = RoundToInt((static_cast<double>(b.x) + b.width) * 16.0);
  gClipState.ExtH = RoundToInt((static_cast<double>(b.y) + b.height) * 16.0);
  ShiftVecPathToOrigin(*path);
  gClipState.VecPath = std::move(path);
  gClipState.Color = color;
  return 0;
}

int ClearVectorSelection(TLayer& layer, const TRect& selection) {
  TLayer& base = gLayers->GetLyr(GetBaseLyr(layer.Slot));
  if (!base.IsUsed() || !base.IsVector()) return MSG_CANT_COPY;
  TVecPath outside;
  const int clip = PathClipServices().ClipVecPathOutsideSel(base, selection, outside);
  // The whole drawing lies outside the selection, so there is nothing to remove: this counts as
  // success and begins no undoable operation.
  if (clip == PATH_CLIP_WHOLE) return 0;
  if (clip == PATH_CLIP_NO_PATH) return MSG_CANT_COPY;
  if (!BeginUndoableOp(CLIP_OP_CLEAR)) return CLEAR_REFUSED;
  SaveLyrUndoInfo(layer);
  if (&base != &layer) SaveLyrUndoInfo(base);
  const bool ok = CropVecLayer(base, clip, outside, false) != 0;
  EndEditMode(ok);
  return ok ? 0 : MSG_CANT_COPY;
}

/*
 * Turns the selected pixels of a raster layer's base picture black within one undoable operation.
 * The selection is first brought into the base's pixels and limited to its picture, so an empty
 * result returns before the operation begins. The blackening is done on a scratch copy, which
 * CommitLayerEdit then takes for the layer, and EndEditMode closes the operation with the outcome.
 */
#include "document/clipboard/copy_clear.h"

#include <vector>

#include "common/frame/main_frame.h"
#include "document/clipboard/clip_rects.h"
#include "document/clipboard/copy_selection.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/undo/edit_frame.h"

namespace {

// Writes black over the rectangle of the picture file at path.
bool BlackenFile(const std::string& path, const TRect& r) {
  TImgBuf picture;
  if (!MapLyrFile(picture, path)) return false;
  if (r.right > picture.Width || r.bottom > picture.Height) return false;
  const std::vector<uint8_t> black(static_cast<size_t>(r.right - r.left), 0);
  for (int y = r.top; y < r.bottom; ++y)
    picture.CopyRow(y, const_cast<uint8_t*>(black.data()), true, false, r.left, r.right);
  return true;
}

}  // namespace

int ClearRasterSelection(TLayer& cur, const TRect& selection) {
  TLayer& base = gLayers->GetLyr(GetBaseLyr(cur.Slot));
  const int owner = gMainFrame ? gMainFrame->GetSelectionLayer() : CLIP_SEL_WORK_UNITS;
  TRect r = owner == CLIP_SEL_WORK_UNITS ? SelToLayerPixels(selection, base) : selection;
  if (!base.Img.IsMapped() || !ClipRectToPicture(r, base.Img)) return MSG_SEL_EMPTY;
  if (!gDoc) return MSG_CANT_COPY;
  if (!BeginUndoableOp(CLIP_OP_CLEAR)) return CLEAR_REFUSED;
  SaveLyrUndoInfo(cur);
  if (&base != &cur) SaveLyrUndoInfo(base);
  const std::string& scratch = gDoc->TmpFileE;
  // Each step runs only when the one before it succeeded, so a failed copy or blackening never
  // reaches CommitLayerEdit; the scratch file is deleted in either case.
  bool ok = CopyLyrFile(base.ImgPath, scratch) && BlackenFile(scratch, r) &&
            CommitLayerEdit(base, scratch, std::string(), false) != 0;
  DeleteLyrFile(scratch);
  if (ok) {
    CopyLyrToRepeatPasses(base, REPEAT_COPY_POSITION | REPEAT_COPY_PREVIEW);
    gLayers->ModifiedMask |= 1u << base.Slot;
    gLayers->SetLyrFramesDirty(base.Slot, -2, -1);
  }
  EndEditMode(ok);
  return ok ? 0 : MSG_CANT_COPY;
}

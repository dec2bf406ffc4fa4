/*
 * Carries out one layer's part of a picture operation and hands the result to CommitLayerEdit.
 * Raster layers are written to working files whose paths go to the commit, while vector layers are
 * changed in memory and committed with empty paths. GetLayerRegion tells callers which selection
 * applies to the layer, so that they can pass on a matching redraw area.
 */
#include "document/edits/layer_edit_steps.h"

#include <algorithm>
#include <memory>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/undo/edit_frame.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vec_layer_change.h"

namespace {

// The selection's owner when it lies over the whole layout in work units.
constexpr int REGION_OF_LAYOUT = -2;

}  // namespace

bool EditLayerPicture(TLayer& l, const TPictureWriter& write, bool* cancel, const TRect* area) {
  const bool hasMask = LayerHasMask(l.Slot);
  // The combined method keeps its mask in CellMask, so the choice must be made before the writer
  // gets a source.
  const TImgBuf& mask = l.Material.MtMode == MT_COMBINED ? l.CellMask : l.Mask;
  const std::string picturePath = EditPictureFile(), maskPath = EditMaskFile();
  // The mask is turned with the picture, apart; the picture must be read without it.
  const int32_t maskOn = l.MaskState.IsMaskOn;
  l.MaskState.IsMaskOn = 0;
  bool ok = write(picturePath, l.Img, cancel);
  if (ok && hasMask) ok = write(maskPath, mask, cancel);
  // Put back before the commit and on failure too, so the layer doesn't stay with its mask
  // switched off.
  l.MaskState.IsMaskOn = maskOn;
  ok = ok && CommitLayerEdit(l, picturePath, hasMask ? maskPath : std::string(), false, area);
  if (!ok) {
    DeleteLyrFile(picturePath);
    DeleteLyrFile(maskPath);
  }
  return ok;
}

bool EditLayerDrawing(TLayer& l, float sx, float sy, int kind) {
  if (!l.IsUsed() || !l.IsVector() || l.IsRepeat() || !l.VecPath) return false;
  const std::string scratch = UndoScratchFile();
  // The snapshot must be written before TransformVecLyr changes the drawing, or undo would keep
  // the new shape.
  if (!SaveVecLyrSnapshot(l.VecPath.get(), GetUndoSlot(l.Slot).UndoImgPath, scratch)) {
    DeleteLyrFile(scratch);
    return false;
  }
  if (!TransformVecLyr(l, sx, sy, kind)) {
    DeleteLyrFile(scratch);
    return false;
  }
  return CommitLayerEdit(l, std::string(), std::string(), false) != 0;
}

std::optional<TLayerRegion> GetLayerRegion(const TLayer& l) {
  if (!gMainFrame || IsSelectionEmpty()) return std::nullopt;
  const int owner = gMainFrame->GetSelectionLayer();
  // The selection's owner is compared with the base slot, so a repeat pass answers to its base
  // layer's region.
  if (owner != REGION_OF_LAYOUT && owner != GetBaseLyr(l.Slot)) return std::nullopt;
  const TRect s = gMainFrame->GetSelectionRect();
  TLayerRegion r;
  // The corners may come in either order: left 80 and right 20 become 20 and 80.
  r.Rect = {std::min(s.left, s.right), std::min(s.top, s.bottom), std::max(s.left, s.right),
            std::max(s.top, s.bottom)};
  r.WorkUnits = owner == REGION_OF_LAYOUT;
  return r;
}

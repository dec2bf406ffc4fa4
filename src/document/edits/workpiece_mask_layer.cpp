#include "document/edits/workpiece_mask_layer.h"

#include <string>

#include "common/math/rounding.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/repeat_pass.h"
#include "document/undo/edit_frame.h"

int MaskLayerToWorkpiece(TLayer& layer, const TByteMapView& map, int64_t cell, bool* cancel) {
  if (cell <= 0) return 0;
  SaveLyrUndoInfo(layer);
  // Rounded down, so that a layer reaching left of or above the workpiece meets the cells it
  // really lies on.
  const int64_t mx = FloorDiv(layer.X, cell), my = FloorDiv(layer.Y, cell);
  const bool hasMask = LayerHasMask(layer.Slot);
  const std::string picture = EditPictureFile();
  const std::string mask = hasMask ? EditMaskFile() : std::string();
  const TImgBuf& maskBuf = layer.Material.MtMode == MT_COMBINED ? layer.CellMask : layer.Mask;
  // The picture is read bare; its mask is blacked out on its own and masks it again afterwards.
  const int32_t maskOn = layer.MaskState.IsMaskOn;
  layer.MaskState.IsMaskOn = 0;
  bool ok = WriteWorkpieceMaskedFile(picture, layer.Img, map, mx, my, cancel) &&
            (!hasMask || WriteWorkpieceMaskedFile(mask, maskBuf, map, mx, my, cancel));
  layer.MaskState.IsMaskOn = maskOn;
  ok = ok && CommitLayerEdit(layer, picture, mask, false);
  if (!ok) {
    DeleteLyrFile(picture);
    DeleteLyrFile(mask);
    return 0;
  }
  CopyLyrToRepeatPasses(layer, REPEAT_COPY_POSITION);
  return 1;
}

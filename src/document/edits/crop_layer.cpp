#include "document/edits/crop_layer.h"

#include <cstdint>

#include "common/math/rounding.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/work_region_rect.h"
#include "document/undo/edit_frame.h"
#include "raster/transforms/picture_writers.h"

namespace {

constexpr int CROP_FAILED = 0;
constexpr int CROP_WRITTEN = 1;
constexpr int CROP_WHOLE = 3;

}  // namespace

int CropMaskToFile(const std::string& path, const TLayer& layer, const TRect& rect, bool* cancel) {
  const TImgBuf& mask = layer.Material.MtMode == MT_COMBINED ? layer.CellMask : layer.Mask;
  return CropImageToFile(rect, mask, path, false, cancel);
}

int CropLayerToRect(TLayer& layer, const TRect& rect, bool* cancel) {
  const int64_t pitch = GetLyrPixelPitch(layer);
  const int64_t dx = pitch * rect.left, dy = pitch * rect.top;
  SaveLyrUndoInfo(layer);
  const bool hasMask = LayerHasMask(layer.Slot);
  const std::string picture = EditPictureFile();
  const std::string mask = hasMask ? EditMaskFile() : std::string();
  // The picture is read bare; its mask is cut on its own and masks it again afterwards.
  const int32_t maskOn = layer.MaskState.IsMaskOn;
  layer.MaskState.IsMaskOn = 0;
  int result = CropImageToFile(rect, layer.Img, picture, false, cancel);
  if (result == CROP_WRITTEN && hasMask &&
      CropMaskToFile(mask, layer, rect, cancel) != CROP_WRITTEN)
    result = CROP_FAILED;
  layer.MaskState.IsMaskOn = maskOn;
  if (result == CROP_WHOLE) return 1;
  if (result == CROP_WRITTEN && CommitLayerEdit(layer, picture, mask, false)) {
    layer.X = ClampToInt(layer.X + dx);
    layer.Y = ClampToInt(layer.Y + dy);
    CopyLyrToRepeatPasses(layer, REPEAT_COPY_POSITION);
    return 1;
  }
  DeleteLyrFile(picture);
  DeleteLyrFile(mask);
  return 0;
}

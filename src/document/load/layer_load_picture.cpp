/*
 * Gives a raster layer its own working copy of a bitmap and, where a record is given, puts the
 * recorded settings back. LoadPictureLyr copies the source to ImgPath, then checks and maps that
 * copy, and only then turns to the record, because the comparison needs the mapped width and
 * height. TLayerLoad carries the state between the steps. False means there is no usable picture,
 * while true with ErrorId set means the picture is in place but its record was refused.
 */
#include <optional>

#include "common/pictures/bmp_info.h"
#include "common/pictures/bmp_layer_check.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layouts/layout_records.h"
#include "document/load/layer_load.h"
#include "document/load/layer_load_steps.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int32_t MAX_RECORD_PICTURE_SIDE = 500000;
constexpr int32_t MAX_RECORD_POSITION = 40000000;

// A record that cannot belong to any picture.
bool IsRecordSound(const TLayoutLayer& r) {
  const auto inside = [](int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; };
  return r.SrcSize >= MIN_LAYER_BMP_SIZE && inside(r.Width, 1, MAX_RECORD_PICTURE_SIDE) &&
         inside(r.Height, 1, MAX_RECORD_PICTURE_SIDE) &&
         inside(r.X, -MAX_RECORD_POSITION, MAX_RECORD_POSITION) &&
         inside(r.Y, -MAX_RECORD_POSITION, MAX_RECORD_POSITION);
}

// The working copy is checked for layer use before it is mapped, so that the user learns what
// is wrong with the picture rather than only that it cannot be mapped.
bool CheckWorkingCopy(TLayerLoad& load) {
  TLayer& l = *load.Layer;
  TBmpInfo info;
  if (!ReadBmpFileInfo(l.ImgPath, info, load.ErrorId)) return false;
  // A mask already mapped on the layer hands its size to the check; otherwise the size stays
  // empty.
  std::optional<TPictureSize> maskSize;
  if (l.Mask.IsMapped()) maskSize = TPictureSize{l.Mask.Width, l.Mask.Height};
  if (!CheckBmp8ForLayer(info, maskSize, load.ErrorId)) return false;
  if (!MapLyrFile(l.Img, l.ImgPath)) {
    load.ErrorId = MSG_LOAD_IMAGE_FILE;
    return false;
  }
  return true;
}

// The record of an unchanged picture (or of an undo snapshot): material, place and settings.
void ApplyRecord(TLayerLoad& load) {
  TLayer& l = *load.Layer;
  const TLayoutLayer& r = *load.Rec;
  // The material goes first, so a refusal leaves the layer's place and settings as they were.
  if (!TakeRecordMaterial(load, LF_RASTER)) {
    load.ErrorId = MSG_LOAD_RECORD;
    return;
  }
  l.X = r.X;
  l.Y = r.Y;
  l.SrcOfsX = r.SrcOfsX;
  l.SrcOfsY = r.SrcOfsY;
  l.CellMode = r.CellMode;
  l.Contrast = 0;
  if (load.IsLayoutMember()) {
    l.ViewScrollX = l.ViewScrollY = 0;
    l.ViewZoom = 100;
  } else {
    l.ViewScrollX = r.ViewScrollX;
    l.ViewScrollY = r.ViewScrollY;
    l.ViewZoom = r.ViewZoom;
  }
  if (load.Mask) {
    l.MaskState.IsMaskOn = r.MaskOn;
    l.MaskState.MaskMode = r.MaskInverted;
  }
}

}  // namespace

bool LoadPictureLyr(TLayerLoad& load) {
  TLayer& l = *load.Layer;
  // 14 + 40 + 256 * 4 = 1078 bytes, so a file of just headers and palette passes this test.
  if (load.File->Length() < MIN_LAYER_BMP_SIZE) {
    load.ErrorId = MSG_LOAD_NOT_BMP;
    return false;
  }
  const std::string& from = load.IsRestore() ? GetUndoSlot(l.Slot).UndoImgPath : load.File->Path();
  // A slot being loaded again may still hold its old picture, so Img lets go of it before ImgPath
  // is overwritten.
  l.Img.AttachFile(nullptr);
  if (!CopyWorkingFile(from, l.ImgPath)) {
    load.ErrorId = MSG_LOAD_TEMP_FILE;
    return false;
  }
  if (!CheckWorkingCopy(load)) return false;
  ViewServices().SetViewBmpHeader(l);
  l.SrcPath = load.SourcePath();
  l.SetNameFromPath(l.SrcPath, load.IsLayoutMember());
  if (!load.Rec) return true;

  const TLayoutLayer& r = *load.Rec;
  // The result stays true: LoadLyrFile drops this error for a single document and fails the load
  // for a layout member.
  if (!IsRecordSound(r)) {
    load.ErrorId = MSG_LOAD_RECORD;
    return true;
  }
  if (r.Flags & LF_VISIBLE) l.Flags |= LF_VISIBLE;
  // Length alone is not enough: 8-bit pictures of 800 x 600 and 600 x 800 both take 481078 bytes.
  const bool changed = !load.IsRestore() && (load.File->Length() != r.SrcSize ||
                                             l.Img.Width != r.Width || l.Img.Height != r.Height);
  if (!changed) {
    ApplyRecord(load);
  } else if (load.IsLayoutMember()) {
    WarnImageChanged(*load.File);
  } else {
    // A changed single picture keeps its recorded position but not the record's material, offsets
    // or view.
    l.X = r.X;
    l.Y = r.Y;
  }
  return true;
}

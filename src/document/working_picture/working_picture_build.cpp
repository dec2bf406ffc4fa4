#include "document/working_picture/working_picture_build.h"

#include <cstdint>
#include <string>

#include "common/files/file_info.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/working_picture/combined_picture.h"
#include "document/working_picture/layer_screen_tile.h"
#include "raster/halftone/make_halftone.h"
#include "raster/halftone/screen_tile.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_copy_file.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/img_refill.h"
#include "raster/pictures/merge_masked_image.h"

namespace {

// The source picture is mapped and its file still holds every row: a file cut short or
// replaced behind the program's back would otherwise be read past its end.
bool IsSourceWhole(const TLayer& l) {
  const TImgBuf& img = l.Img;
  if (!img.IsAttached() || !img.Pixels || !img.ViewBase) return false;
  const int64_t end = static_cast<int64_t>(img.Pixels - img.ViewBase) +
                      int64_t{img.Stride} * img.Height;
  return GetFileSize64(l.ImgPath) >= end;
}

// Screen, halftone and grey levels on the mapped working picture; levels is where the dots
// take their grey levels from.
bool MakeDots(TLayer& l, const TImgBuf& levels, int* cancelOut) {
  const THtScreen& ht = l.Material.Halftone;
  if (ht.IsGreenNoise) {
    if (!PrepareScreenTile(gScreenTile, ht.MaskSize)) return false;
    if (!ApplyScreenTile(gScreenTile, l.WorkImg, cancelOut)) return false;
  }
  if (ht.IsRasterising) {
    if (!MakeHalftone(l.Material, l.WorkImg, cancelOut)) return false;
    if (!MergeMaskedImage(levels, l.WorkImg, cancelOut)) return false;
  }
  return true;
}

// The working picture becomes a copy of the source: the mapping of the one built before is
// written over in place when it has the source's size (its pages are there already, where a new
// file's pages cost their first touch), else a new file is mapped and the source written into
// it, or, should that fail, the file is copied and mapped anew.
bool CopySource(TLayer& l) {
  if (l.WorkImg.File && l.WorkImg.File->Path() == l.WorkImgPath && RefillImgBuf(l.WorkImg, l.Img))
    return true;
  if (CopyImgBufToFile(l.WorkImg, l.Img, l.WorkImgPath)) return true;
  return CopyWorkingFile(l.ImgPath, l.WorkImgPath) && MapLyrFile(l.WorkImg, l.WorkImgPath);
}

bool BuildSteps(TLayer& l, const std::string& combinedPath, TImgBuf& grey, int* cancelOut) {
  if (!IsSourceWhole(l)) return false;
  const bool combined = l.Material.MtMode == MT_COMBINED;
  const bool enlarged = combined && !XOptions.IsHiResComb;
  if (enlarged) {
    l.WorkImg.AttachFile(nullptr);
    if (!WriteCombinedPicture(l.Img, l.Material.CombM, combinedPath, cancelOut)) return false;
    if (!CopyWorkingFile(combinedPath, l.WorkImgPath)) return false;
  }
  if (combined) {
    // The grey levels of the combined method come from a picture of the working picture's
    // size: the enlarged one, or a copy of the source at full resolution.
    if (!enlarged && !CopyWorkingFile(l.ImgPath, combinedPath)) return false;
    if (!MapLyrFile(grey, combinedPath)) return false;
  }
  if (!(enlarged ? MapLyrFile(l.WorkImg, l.WorkImgPath) : CopySource(l))) return false;
  // The working picture reads through the layer's open mask, as it did before it was replaced.
  LinkLyrMask(l);
  return MakeDots(l, combined ? grey : l.Img, cancelOut);
}

}  // namespace

bool BuildWorkingPicture(TLayer& l, int* cancelOut) {
  const bool combined = l.Material.MtMode == MT_COMBINED;
  const std::string combinedPath = combined ? CombinedPictureFile() : std::string();
  TImgBuf grey;
  const bool ok = BuildSteps(l, combinedPath, grey, cancelOut);
  grey.AttachFile(nullptr);
  if (combined) DeleteLyrFile(combinedPath);
  if (!ok) {
    l.WorkImg.AttachFile(nullptr);
    DeleteLyrFile(l.WorkImgPath);
  }
  return ok;
}

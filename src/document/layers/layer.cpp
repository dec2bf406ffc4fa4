/*
 * Empties and refills one layer's record and names its working files. Reset builds the four file
 * names from the slot through MakeLyrWorkFileName, so Slot must be set beforehand; with free it
 * first hands back what the record holds, reading the flags and paths that its second half then
 * overwrites. TakeCurMaterial gives the layer a material from a table set.
 */
#include "document/layers/layer.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer_mask.h"
#include "document/seams/material_table_services.h"
#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"

namespace {

// Deletes a working file, making it writable first.
void DeleteWorkFile(const std::string& path) {
  if (path.empty()) return;
  chmod(path.c_str(), S_IRUSR | S_IWUSR);
  std::remove(path.c_str());
}

}  // namespace

std::string MakeLyrWorkFileName(const char* pattern, int slot) {
  std::string name = pattern;
  MakeCfgFileName(name);
  char buf[256];
  // The pattern's one integer conversion takes the slot, padded to two digits in the patterns used
  // here: slot 3 becomes 03. A result longer than 255 characters is cut.
  std::snprintf(buf, sizeof buf, name.c_str(), slot);
  return GetDataPath(buf);
}

void TLayer::Reset(bool free) {
  const uint32_t bit = 1u << Slot;
  if (free) {
    if (Owner) {
      Owner->ModifiedMask &= ~bit;
      Owner->SaveMask &= ~bit;
      Owner->LockedMask &= ~bit;
    }
    if (IsRaster() && !IsRepeat()) {
      // CloseLyrMask gets only a slot number, so it serves just the table gLayers points to; a
      // layer of another table, or of none, closes its buffers itself.
      if (Owner && Owner == gLayers)
        CloseLyrMask(Slot, false, false, false);
      else
        CloseMaskBufs(false);
      ViewServices().ReleaseLayerImage(Slot);
      // Both pictures let go of their files before the files are deleted.
      Img.AttachFile(nullptr);
      WorkImg.AttachFile(nullptr);
      DeleteWorkFile(WorkImgPath);
      DeleteWorkFile(ImgPath);
    }
    if (!(IsVector() && IsRepeat())) {
      Preview.reset();
      if (Owner) Owner->PreviewChangedMask |= bit;
    }
    FreeMaterial(Material);
    Thumbnail.clear();
    if (Owner) Owner->DrawKeys[static_cast<size_t>(Slot)] = -1;
  }
  Flags = 0;
  BaseSlot = -1;
  Name.clear();
  IsNew = 1;
  Thumbnail.clear();
  ThumbW = ThumbH = ThumbX = ThumbY = 0;
  WorkTime = -1;
  ImgPath = MakeLyrWorkFileName("imgb%02dl.kwv", Slot);
  WorkImgPath = MakeLyrWorkFileName("imgd%02dl.kwv", Slot);
  MaskPath = MakeLyrWorkFileName("imgm%02dl.kwv", Slot);
  CellMaskPath = MakeLyrWorkFileName("imgmx%02dl.kwv", Slot);
  Img.AttachFile(nullptr);
  WorkImg.AttachFile(nullptr);
  Mask.AttachFile(nullptr);
  CellMask.AttachFile(nullptr);
  WorkImg.IsOffsetCoded = 1;
  SrcPath.clear();
  MaskSrcPath.clear();
  Preview.reset();
  X = Y = FrameOfsX = FrameOfsY = 0;
  SrcOfsX = SrcOfsY = -1;
  FreeMaterial(Material);
  MaterialIndex = -1;
  MaskState = {};
  IsPreviewUnmasked = 0;
  CellMode = gMainFrame ? (XOptions.IsCellAsDef ? 1 : 0) : 1;
  Contrast = 0;
  ViewScrollX = ViewScrollY = 0;
  ViewZoom = 100;
  VecPath.reset();
  VecX = VecY = VecW = VecH = 0;
  PreviewScale = 1.0;
  VecView = {};
  Color = 0;
}

void TLayer::TakeCurMaterial(int set) {
  const TMaterialSetView table = MaterialTableServices().GetMaterialSet(set);
  MaterialIndex = (table.CurIndex >= 0 && table.CurIndex < table.Count) ? table.CurIndex : 0;
  // An index forced to 0 still needs this test, as an empty table has no entry 0.
  if (MaterialIndex < table.Count && table.Materials)
    MoveMaterial(Material, table.Materials[MaterialIndex]);
  else
    FreeMaterial(Material);
}

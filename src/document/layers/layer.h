#pragma once
// One layer of an engraving document: a raster picture or a vector drawing with its own
// material, place on the workpiece, visibility, colour and working files. A repeat pass shares
// its base layer's picture files, buffers, mask, vector path and (vector) preview.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/layers/layer_flags.h"
#include "document/vectors/vec_view.h"
#include "document/vectors/vector_path.h"
#include "raster/pictures/img_buf.h"
#include "raster/material/material.h"

class TLayers;

// The layer's preview raster for the layout view: 8-bit values, rows padded to 4 bytes.
struct TLyrPreview {
  std::vector<uint8_t> Pixels;
  int32_t Width = 0;
  int32_t Height = 0;
};

class TLayer {
 public:
  TLayer() : WorkImg(true) {}
  TLayer(const TLayer&) = delete;
  TLayer& operator=(const TLayer&) = delete;

  int32_t Slot = 0;       // kept through every reset
  int32_t BaseSlot = -1;  // repeat pass: its base; base with passes: itself; else -1
  uint32_t Flags = 0;
  std::string Name;
  int32_t IsNew = 1;
  // The Layers-panel thumbnail: 8-bit grey pixels, rows padded to 4 bytes, and its offset
  // inside the thumbnail box.
  std::vector<uint8_t> Thumbnail;
  int32_t ThumbW = 0, ThumbH = 0;
  int32_t ThumbX = 0, ThumbY = 0;
  int64_t WorkTime = -1;  // ms, -1 unknown
  int32_t X = 0, Y = 0;   // top-left on the workpiece, 1/16000 mm
  int32_t FrameOfsX = 0, FrameOfsY = 0;
  std::shared_ptr<TLyrPreview> Preview;
  std::string SrcPath;
  TMaterial Material;
  int32_t MaterialIndex = -1;  // -1 none, -2 own material the table does not hold
  std::string ImgPath;         // picture file
  std::string MaskSrcPath;
  TImgBuf Img;
  TImgBuf WorkImg;  // offset-coded
  TImgBuf Mask;
  TImgBuf CellMask;
  std::string WorkImgPath, MaskPath, CellMaskPath;
  TMaskState MaskState;  // mask on, mask inverted
  int32_t IsPreviewUnmasked = 0;
  int32_t SrcOfsX = -1, SrcOfsY = -1;
  int32_t CellMode = 1;
  int32_t Contrast = 0;
  int32_t ViewScrollX = 0, ViewScrollY = 0;
  int32_t ViewZoom = 100;
  std::shared_ptr<TVecPath> VecPath;
  float VecX = 0, VecY = 0, VecW = 0, VecH = 0;  // micrometres
  double PreviewScale = 1.0;
  TVecView VecView;
  uint32_t Color = 0;  // 0x00RRGGBB

  bool IsUsed() const { return (Flags & LF_USED) != 0; }
  bool IsRaster() const { return (Flags & LF_RASTER) != 0; }
  bool IsVector() const { return (Flags & LF_VECTOR) != 0; }
  bool IsRepeat() const { return (Flags & LF_REPEAT) != 0; }
  bool IsVisible() const { return (Flags & LF_VISIBLE) != 0; }

  // Empties the record. With free it first gives back what the layer holds: its mask bits,
  // its vector path, its group's mask, pictures and working files (not a repeat pass's, which
  // are its base's), its preview and material tables, and its draw key.
  void Reset(bool free);
  // Takes the current material of the set (-1 the active one): its index, 0 when that is
  // outside the table, and a copy of that entry.
  void TakeCurMaterial(int set);
  // A used vector layer stores the colour and shows it in its four screen-palette entries,
  // keeping their alpha; with the option CanvasColor 0 black shows as white.
  void SetColor(uint32_t colour);
  // Frees the preview (a vector repeat pass keeps its base's) and marks it changed; with
  // thumbnail the thumbnail is made again.
  void DropPreview(bool thumbnail);
  // Makes the Layers-panel thumbnail from the picture (raster) or the preview (vector),
  // fitted into the table's thumbnail box; false when there is no source.
  bool MakeThumbnail();

  // The vector layer's drawing origin in micrometres: the loaded G-code file's when the
  // toolpath holds this layer's file with a valid attribute block (true), else the stored one.
  bool GetVecOrigin(TPointF& origin) const;
  // Saves (0) the toolpath listing's position and selection and the 3D camera into VecView,
  // or restores (1) the views from it.
  void SaveVecView(int flag);
  // VecView back to the top of the listing, no selection and the default camera.
  void ResetVecView();
  // After the path changed: the old G-code file and toolpath go, and outside the layout view
  // the file is made and loaded again. 0 when that failed, else 1.
  int RefreshVecGFile();

  // Masks and saving (layer_mask.cpp, layer_save.cpp). Unmaps the mask and cell mask (a repeat
  // pass's shared copies are only emptied), removes the pictures' links to them and, unless a
  // repeat pass, deletes the mask working files and, with deleteSource, the layer's own mask
  // file beside it in a layout. The mask source empties.
  void CloseMaskBufs(bool deleteSource);
  // Writes the picture or drawing to path and makes path the layer's source (1); a repeat pass
  // does nothing (1). A failed save keeps the layer as it was and reports 272 (0).
  int SaveToFile(const std::string& path);

  // Repeat passes (repeat_pass.cpp). Makes the record a repeat pass of the base (of the base's
  // own base when the base is a pass itself): its source, position, drawing or shared pictures,
  // and with a material source that layer's material and picture settings.
  void LinkRepeatPass(TLayer& base, const TLayer* materialSrc);
  // A repeat pass takes its base's mask pictures and their file names, and its pictures again.
  void ShareBaseMask(TLayer& base);
  // A repeat pass takes its base's source, name and drawing or pictures again.
  void TakeBaseData();
  // Names the layer from a file path (layer_file_names.cpp): the placeholder "Background";
  // from a layout member's file by the layout rule, else the bare file name. An empty path
  // keeps the name.
  void SetNameFromPath(const std::string& path, bool fromLayout);

 private:
  friend class TLayers;
  TLayers* Owner = nullptr;
};

// The data-folder path of a slot's working file: the pattern ("imgb%02dl.kwv") with the
// version tag and configuration number, then the slot.
std::string MakeLyrWorkFileName(const char* pattern, int slot);

#pragma once
// The file-kind steps of CKweltDoc::LoadLayer, on the state one load carries between them.

#include <string>

class TImgFile;
class TLayer;
struct TLayoutLayer;

struct TLayerLoad {
  int Flags = 0;
  TLayer* Layer = nullptr;
  TImgFile* File = nullptr;
  const TLayoutLayer* Rec = nullptr;     // none, or the record when it is used as an ordinary one
  const std::string* Picture = nullptr;  // given and not empty, else null
  const std::string* Mask = nullptr;     // given and not empty, else null
  int ErrorId = 0;

  bool IsLayoutMember() const;
  bool IsRestore() const;
  // The source path: the picture path given, else the open file's.
  std::string SourcePath() const;
};

// The vector file read into the layer (from the slot's undo file when restoring) and the record
// applied when the drawing has not changed. False on failure, ErrorId set (may be 0).
bool LoadVectorLyr(TLayerLoad& load);
// The picture copied into the layer's working file, mapped and checked, and the record applied
// when the picture has not changed. False on failure, ErrorId set. A refused record sets 262
// and the load goes on; the caller decides whether that fails it.
bool LoadPictureLyr(TLayerLoad& load);
// The record's material for the layer of the kind, or with LOAD_NO_MATERIAL the current
// material of its table; false when the record's cannot be taken.
bool TakeRecordMaterial(TLayerLoad& load, uint32_t kind);

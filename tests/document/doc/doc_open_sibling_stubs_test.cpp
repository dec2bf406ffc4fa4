// LINK STUBS, to be deleted when loading a layer reaches this branch: CKweltDoc::LoadLayer and
// the picture conversion that the sibling task builds, cut down to what the opening tests need
// (a layer takes its file, a vector layer its path, a BMP under 1078 bytes is refused with
// 442). This file holds no tests.

#include <memory>
#include <string>

#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_records.h"
#include "document/vectors/kvx_file.h"
#include "raster/pictures/img_file.h"

namespace {
constexpr int STUB_NOT_BMP = 442;
constexpr int STUB_CANT_OPEN = 834;
constexpr int64_t STUB_BMP_MIN = 1078;
}  // namespace

int CKweltDoc::LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file,
                         const TLayoutLayer* rec, const std::string* picture,
                         const std::string* mask, int& errorId, bool* cancelled) {
  (void)mask;
  if (cancelled) *cancelled = false;
  errorId = 0;
  const bool repeat = rec && (rec->Flags & LF_REPEAT) && (flags & LOAD_LAYOUT);
  const bool vector = (flags & LOAD_VECTOR) != 0;
  if (!repeat) {
    if (!file) {
      errorId = STUB_CANT_OPEN;
      return -1;
    }
    if (!vector && file->Length() < STUB_BMP_MIN) {
      errorId = STUB_NOT_BMP;
      return -1;
    }
  }
  if (slot < 0 || slot >= MAX_N_LAYERS || gLayers->GetLyr(slot).IsUsed()) return -1;
  if (gLayers->Count == 1 && (gLayers->GetLyr(gLayers->Order[0]).Flags & LF_PLACEHOLDER))
    gLayers->DeleteLyrAt(0, false);
  TLayer& l = gLayers->GetLyr(slot);
  l.Flags = LF_USED | LF_VISIBLE | (vector ? LF_VECTOR : LF_RASTER) | (repeat ? LF_REPEAT : 0);
  l.SrcPath = picture ? *picture : file->Path();
  if (vector && file && ReadVecPath(l.VecPath, file->Handle()) == 0) return -1;
  if (rec) {
    l.X = rec->X;
    l.Y = rec->Y;
  }
  if (flags & LOAD_ADD) {
    gLayers->InsertOrder(gLayers->Count, slot);
    ++gLayers->Count;
  }
  return slot;
}

bool ConvertPictureToBmp(std::string& path, bool& cancelled) {
  cancelled = false;
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
}

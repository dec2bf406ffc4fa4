#include "document/undo/undo_layer_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"

namespace {

bool ReadUndoPath(TLayer& l, const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ReadVecPath(l.VecPath, fd) != 0;
  close(fd);
  return ok;
}

// The picture and, when one was kept, the mask from the snapshot slot's undo files.
bool TakeRasterFiles(TLayer& l, const TUndoLyr& snap, const TUndoSlot& e) {
  if (!CopyLyrFile(e.UndoImgPath, l.ImgPath) || !MapLyrFile(l.Img, l.ImgPath)) return false;
  const TLayoutLayer& r = snap.Rec;
  l.SrcOfsX = r.SrcOfsX;
  l.SrcOfsY = r.SrcOfsY;
  l.CellMode = r.CellMode;
  l.Contrast = r.Contrast;
  l.ViewScrollX = r.ViewScrollX;
  l.ViewScrollY = r.ViewScrollY;
  l.ViewZoom = r.ViewZoom;
  if (snap.MaskPath.empty()) return true;
  if (!CopyLyrFile(e.UndoMaskPath, l.MaskPath) || !MapLyrMaskFile(l.Mask, l.MaskPath))
    return false;
  l.MaskSrcPath = snap.MaskPath;
  l.MaskState.IsMaskOn = r.MaskOn;
  l.MaskState.MaskMode = r.MaskInverted;
  LinkLyrMask(l);
  return true;
}

bool TakeVectorFile(TLayer& l, const TUndoLyr& snap, const TUndoSlot& e) {
  if (!ReadUndoPath(l, e.UndoImgPath)) return false;
  const TLayoutLayer& r = snap.Rec;
  l.VecX = r.VecBounds.x;
  l.VecY = r.VecBounds.y;
  l.VecW = r.VecBounds.width;
  l.VecH = r.VecBounds.height;
  l.VecView.Top = r.ListTop;
  l.VecView.Cursor = r.ListCursor;
  l.VecView.SelBegin = r.SelFirst;
  l.VecView.SelEnd = r.SelLast;
  l.VecView.Camera = r.Camera;
  l.SetColor(r.Color);
  return true;
}

}  // namespace

int LoadUndoLyr(const TUndoLyr& snap) {
  TLayers& t = *gLayers;
  const TLayoutLayer& r = snap.Rec;
  if (r.Slot < 0 || r.Slot >= MAX_N_LAYERS) return -1;
  const uint32_t kind = r.Flags & (LF_RASTER | LF_VECTOR | LF_REPEAT);
  const int pos = std::clamp(r.InsertPos, 0, t.Count);
  const int slot = t.NewLyr(pos, kind);
  if (slot < 0) return -1;
  TLayer& l = t.GetLyr(slot);
  l.Flags |= r.Flags & LF_VISIBLE;
  l.X = r.X;
  l.Y = r.Y;
  l.SrcPath = snap.SrcPath;
  l.SetNameFromPath(snap.SrcPath, true);
  l.Material = snap.Material;
  const TUndoSlot& e = GetUndoSlot(r.Slot);
  const bool ok =
      l.IsRepeat() || (l.IsVector() ? TakeVectorFile(l, snap, e) : TakeRasterFiles(l, snap, e));
  if (!ok) {
    t.DeleteLyrAt(t.GetLyrPos(slot), false);
    return -1;
  }
  l.MaterialIndex = -2;
  return slot;
}

/*
 * Builds a layer again from its undo snapshot by handing the record and the kept paths to the
 * general layer loader, then puts in the material the loader was told to skip.
 */
#include "document/undo/undo_layer_load.h"

#include <algorithm>

#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/load/layer_load.h"
#include "document/undo/undo_record.h"
#include "raster/pictures/img_file.h"

int LoadUndoLyr(const TUndoLyr& snap, std::unique_ptr<TImgFile>& source) {
  TLayers& t = *gLayers;
  const TLayoutLayer& r = snap.Rec;
  // The snapshot's own material comes back below, so the record's is not read.
  const int flags = LOAD_RESTORE | LOAD_LAYOUT | LOAD_ADD | LOAD_NO_MATERIAL |
                    ((r.Flags & LF_VECTOR) ? LOAD_VECTOR : 0);
  // The table may be shorter now than at the snapshot: position 5 with 3 layers becomes 3, the
  // end.
  const int pos = std::clamp(r.InsertPos, 0, t.Count);
  int errorId = 0;
  const int slot =
      LoadLyrFile(flags, pos, source, &r, &snap.SrcPath, &snap.MaskPath, errorId, nullptr);
  if (slot < 0) return -1;
  TLayer& l = t.GetLyr(slot);
  MoveMaterial(l.Material, snap.Material);
  l.MaterialIndex = -2;
  return slot;
}

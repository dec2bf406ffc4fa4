#include "document/layers/layer_table.h"
#include "document/undo/undo_layer_load.h"
#include "document/undo/undo_record.h"
#include "raster/pictures/img_file.h"

int TUndo::RestoreLyr(int index, int list) {
  if (list < UNDO_REMOVED || list > UNDO_ADDED) return -1;
  const TUndoList& l = Lists[static_cast<size_t>(list)];
  TLayers& t = *gLayers;
  if (index < 0 || index >= l.Count || !t.IsLayout) return -1;
  const TUndoLyr& snap = l.Lyrs[static_cast<size_t>(index)];
  if (snap.SrcPath.empty()) return -1;
  // The source must still be there to open as the layer's source file.
  std::unique_ptr<TImgFile> source = TImgFile::Open(snap.SrcPath, false);
  if (!source) return -1;
  // A table holding only the placeholder gives its row to the layer.
  const bool placeholderGone = t.Count > 0 && !t.HasLayers();
  if (placeholderGone) t.DeleteLyrAt(0, false);
  const int slot = LoadUndoLyr(snap, source);
  if (slot < 0 && placeholderGone) t.MakePlaceholder(-1, nullptr);
  return slot;
}

/*
 * Reads a drawing into a vector layer and restores the recorded view, place, colour and material
 * if the record still describes that drawing. The points come from the open file, or from the
 * slot's undo file on a restore. Their bounds become the layer's VecX to VecH and also serve to
 * recognise the drawing. A material that cannot be taken fails the load here, whereas a picture
 * load goes on.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layouts/layout_records.h"
#include "document/load/layer_load.h"
#include "document/load/layer_load_steps.h"
#include "document/vectors/kvx_file.h"
#include "raster/pictures/img_file.h"
#include "common/files/regular_file.h"

namespace {

// The descriptor belongs to this function and is closed whether or not the read succeeds.
bool ReadPathFrom(TLayer& l, const std::string& file) {
  const int fd = OpenRegularFile(file, false);
  if (fd < 0) return false;
  const bool ok = ReadVecPath(l.VecPath, fd) != 0;
  close(fd);
  return ok;
}

// The record was made for this very drawing: the same file size, point count and bounds, the
// bounds compared as stored.
bool IsSameDrawing(const TLayerLoad& load, const TRectF& bounds) {
  const TLayoutLayer& r = *load.Rec;
  // Both arrays must list the bounds in the same order. Comparing bytes makes 0.0 and -0.0 differ,
  // while identical NaN bits count as equal.
  const float now[4] = {bounds.x, bounds.y, bounds.width, bounds.height};
  const float then[4] = {r.VecBounds.x, r.VecBounds.y, r.VecBounds.width, r.VecBounds.height};
  return load.File->Length() == r.SrcSize &&
         static_cast<int64_t>(load.Layer->VecPath->points.size()) == r.VecPointCount &&
         std::memcmp(now, then, sizeof now) == 0;
}

}  // namespace

bool LoadVectorLyr(TLayerLoad& load) {
  TLayer& l = *load.Layer;
  l.SrcPath = load.SourcePath();
  l.SetNameFromPath(l.SrcPath, load.IsLayoutMember());
  const bool read = load.IsRestore() ? ReadPathFrom(l, GetUndoSlot(l.Slot).UndoImgPath)
                                     : ReadVecPath(l.VecPath, load.File->Handle()) != 0;
  if (!read) {
    load.ErrorId = MSG_LOAD_VECTOR_FILE;
    return false;
  }
  const TRectF bounds = GetVecPathBounds(*l.VecPath);
  l.VecX = bounds.x;
  l.VecY = bounds.y;
  l.VecW = bounds.width;
  l.VecH = bounds.height;
  if (!load.Rec) return true;

  const TLayoutLayer& r = *load.Rec;
  if (r.Flags & LF_VISIBLE) l.Flags |= LF_VISIBLE;
  // A changed drawing still loads, taking only its visibility from the record. A restore skips the
  // comparison.
  if (!load.IsRestore() && !IsSameDrawing(load, bounds)) {
    if (load.IsLayoutMember()) WarnImageChanged(*load.File);
    return true;
  }
  if (!TakeRecordMaterial(load, LF_VECTOR)) {
    // A single document's drawing fails without a message of its own.
    load.ErrorId = load.IsLayoutMember() ? MSG_LOAD_RECORD : 0;
    return false;
  }
  l.X = r.X;
  l.Y = r.Y;
  l.VecView.Top = r.ListTop;
  l.VecView.Cursor = r.ListCursor;
  l.VecView.SelBegin = r.SelFirst;
  l.VecView.SelEnd = r.SelLast;
  l.VecView.Camera = r.Camera;
  l.SetColor(r.Color);
  return true;
}

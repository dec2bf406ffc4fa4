/*
 * Applies a clipping result to a drawing in two stages: the old path is written and committed as
 * the undo copy, then the layer takes its new path and place and is reported as changed. Every
 * return of 0 lies in the first stage.
 */
#include "document/edits/crop_vec_layer.h"

#include <memory>
#include <string>
#include <utility>

#include "common/math/rounding.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/undo_slot.h"
#include "document/seams/path_clip_services.h"
#include "document/undo/edit_frame.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vec_layer_change.h"
#include "document/vectors/vector_path.h"

namespace {
// Path coordinates are micrometres; the workpiece counts 1/16000 mm.
constexpr double UNITS_PER_MKM = 16.0;
}  // namespace

int CropVecLayer(TLayer& layer, int clip, TVecPath& clipped, bool undoCopy) {
  if (clip != PATH_CLIP_CUT && clip != PATH_CLIP_NOTHING && clip != PATH_CLIP_WHOLE) return 0;
  if (!layer.VecPath) return 0;
  if (clip == PATH_CLIP_WHOLE && !undoCopy) return 1;
  const std::string scratch = UndoScratchFile();
  // The path changes only once its copy is the slot's undo copy, so a failed commit loses
  // nothing.
  if (!SaveVecLyrSnapshot(layer.VecPath.get(), GetUndoSlot(layer.Slot).UndoImgPath, scratch) ||
      !CommitLayerEdit(layer, std::string(), std::string(), false)) {
    DeleteLyrFile(scratch);
    return 0;
  }
  if (clip == PATH_CLIP_WHOLE) return 1;
  if (clip == PATH_CLIP_CUT) {
    // The bounds are read before the path is moved out of clipped. A left bound of 150 against a
    // VecX of 100 moves the layer right by 50 × 16 = 800 units.
    const TRectF b = GetVecPathBounds(clipped);
    layer.X += RoundToInt((static_cast<double>(b.x) - layer.VecX) * UNITS_PER_MKM);
    layer.Y += RoundToInt((static_cast<double>(b.y) - layer.VecY) * UNITS_PER_MKM);
    layer.VecPath = std::make_shared<TVecPath>(std::move(clipped));
  } else {
    // The pointer is replaced, not the path behind it emptied, so anyone else sharing the old path
    // still sees it whole.
    layer.VecPath = std::make_shared<TVecPath>();
  }
  OnVecLyrChanged(layer);
  return 1;
}

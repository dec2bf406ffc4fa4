#include "document/edits/crop_vec_layer.h"

#include <memory>
#include <string>

#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/undo_slot.h"
#include "document/undo/edit_frame.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vec_layer_change.h"

int CropVecLayer(TLayer& layer, TPathPlacement where, bool undoCopy) {
  if (where != TPathPlacement::Outside && where != TPathPlacement::Inside) return 0;
  if (where == TPathPlacement::Inside && !undoCopy) return 1;
  const std::string scratch = UndoScratchFile();
  // The path is emptied only once its copy is the slot's undo copy, so a failed commit loses
  // nothing.
  if (!SaveVecLyrSnapshot(layer.VecPath.get(), GetUndoSlot(layer.Slot).UndoImgPath, scratch) ||
      !CommitLayerEdit(layer, std::string(), std::string(), false)) {
    DeleteLyrFile(scratch);
    return 0;
  }
  if (where == TPathPlacement::Outside) {
    layer.VecPath = std::make_shared<TVecPath>();
    OnVecLyrChanged(layer);
  }
  return 1;
}

#include "document/edits/crop_vec_layer.h"

#include <memory>

#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/undo_slot.h"
#include "document/undo/edit_frame.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vec_layer_change.h"

int CropVecLayer(TLayer& layer, TPathPlacement where, bool undoCopy) {
  if (where != TPathPlacement::Outside && where != TPathPlacement::Inside) return 0;
  SaveLyrUndoInfo(layer);
  if (where == TPathPlacement::Inside && !undoCopy) return 1;
  if (!SaveVecLyrSnapshot(layer.VecPath.get(), GetUndoSlot(layer.Slot).UndoImgPath,
                          UndoScratchFile()))
    return 0;
  // The path is emptied only once its copy is the slot's undo copy, so a failed commit loses
  // nothing.
  if (!CommitLayerEdit(layer, std::string(), std::string(), false)) return 0;
  if (where == TPathPlacement::Outside) {
    layer.VecPath = std::make_shared<TVecPath>();
    OnVecLyrChanged(layer);
  }
  return 1;
}

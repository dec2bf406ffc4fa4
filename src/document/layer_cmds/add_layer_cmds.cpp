// "Add layer..." and "Add repeat pass".

#include <memory>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/undo/undo_record.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_ADD_TO_LAYOUT = 863;  // "Layout is created. Press "Yes" to add image to layout."

}  // namespace

void OnAddLyr() {
  if (!CanRunLyrCmd()) return;
  TLayers& t = *gLayers;
  if (t.Count >= MAX_N_LAYERS) {
    ShowMaxLyrsMsg();
    return;
  }
  if (t.IsTransform) return;
  if (!t.IsLayout) {
    if (!t.MakeLayout({})) return;
    // The layout is made before the question, so answering No adds no layer but leaves the
    // document a layout.
    if (YesNoDialogId(MSG_ADD_TO_LAYOUT, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
  }
  gUndo.Begin(CMD_ADD_LAYER);
  // The slot and the selection are read from the record before the add, because afterwards they
  // would describe the table with the new layer in it.
  const int slotBefore = gUndo.Slot;
  const uint32_t selBefore = gUndo.SelMask;
  std::unique_ptr<TImgFile> file;
  std::string path;
  const int slot = t.AddLyrFromFile(ADD_LYR_ASK, file, path, {}, nullptr);
  if (slot < 0) return;
  // Adding forgets the record: the step starts again from the state before the add.
  gUndo.Begin(CMD_ADD_LAYER);
  gUndo.Slot = slotBefore;
  gUndo.SelMask = selBefore;
  // The layer is recorded after the add, when its slot and position are known; UNDO_ADDED marks it
  // as one that undoing has to take away.
  gUndo.SaveLyr(&t.GetLyr(slot), t.GetLyrPos(slot), UNDO_ADDED);
  MarkLayoutChanged();
}

void OnAddRepeatPass() {
  if (!CanRunLyrCmd()) return;
  TLayers& t = *gLayers;
  if (t.Count >= MAX_N_LAYERS) {
    ShowMaxLyrsMsg();
    return;
  }
  if (t.IsTransform || !t.HasLayers()) return;
  TLayer* current = t.GetLyrAt(-1);
  if (!current) return;
  std::unique_ptr<TImgFile> file;
  std::string path = current->SrcPath;
  // No ADD_LYR_ASK here: the pass takes the current layer's own source path, and the vector flag
  // has to match that layer's kind.
  const uint32_t flags = ADD_LYR_REPEAT | (current->IsVector() ? ADD_LYR_VECTOR : 0);
  if (t.AddLyrFromFile(flags, file, path, {}, current) < 0) return;
  MarkLayoutChanged();
}

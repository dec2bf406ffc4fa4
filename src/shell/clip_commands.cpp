/*
 * Routes the clipboard commands to the code that performs them and reports by its result whether
 * the id was one of them. For Copy, Cut and Clear the current layer and view choose between
 * toolpath lines and the ordinary selection; FlagsOf turns the command into the action bits that
 * both routes take.
 */
#include "shell/clip_commands.h"

#include "document/clipboard/copy_selection.h"
#include "document/clipboard/copy_toolpath.h"
#include "document/clipboard/paste_clipboard.h"
#include "document/clipboard/paste_mask.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"

namespace {

int FlagsOf(int id) {
  switch (id) {
    case ID_EDIT_COPY: return CLIP_COPY;
    case ID_EDIT_CUT: return CLIP_COPY | CLIP_CLEAR;
    case ID_EDIT_CLEAR: return CLIP_CLEAR;
    case ID_COPY_MERGED_LAYERS: return CLIP_COPY | CLIP_MERGE;
    // From RunClipCommand only ID_COPY_IMAGE_MASK gets here.
    default: return CLIP_MASK;
  }
}

// A vector layer outside the layout view shows its toolpath: Copy, Cut and Clear take its
// selected lines.
bool TakesToolpathLines() {
  if (!gLayers || IsClipLayoutView()) return false;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed() || !l.IsVector()) return false;
  // Both ends start at -1, so if the query leaves them alone there is no line selection and the
  // command goes to CopySelection.
  int first = -1, last = -1;
  ToolpathServices().GetToolpathSelRange(first, last);
  return first >= 0 && last >= 0;
}

}  // namespace

bool RunClipCommand(int id) {
  switch (id) {
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
      if (TakesToolpathLines())
        CopyToolpathSelection(FlagsOf(id));
      else
        CopySelection(id, -1, FlagsOf(id));
      return true;
    case ID_COPY_MERGED_LAYERS:
    case ID_COPY_IMAGE_MASK:
      CopySelection(id, -1, FlagsOf(id));
      return true;
    case ID_EDIT_PASTE:
      PasteFromClipboard();
      return true;
    case ID_PASTE_IMAGE_MASK:
      PasteImageMask(-1);
      return true;
    case ID_PASTE_WORKPIECE_SHAPE:
      OnPasteWorkpieceShape();
      return true;
    default:
      return false;
  }
}

/*
 * Walks the image frame's members under one undo record. EditImageFrameMembers rolls back its own
 * failure, so RunImageFrameOp only has to rebuild the frame and end the edit with the result.
 */
#include "document/edits/image_op_frame.h"

#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/repeat_pass.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_redo.h"

bool EditImageFrameMembers(const TMemberEdit& edit) {
  TLayers& t = *gLayers;
  for (int i = 0; i < t.FrameCount; ++i) {
    TLayer& l = t.GetLyr(t.FrameSlots[static_cast<size_t>(i)]);
    if (!l.IsUsed() || l.IsRepeat()) continue;
    SaveLyrUndoInfo(l);
    if (!edit(l)) {
      UndoRedo(false, true);
      return false;
    }
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  }
  return true;
}

int RunImageFrameOp(const TMemberEdit& edit) {
  TLayers& t = *gLayers;
  if (t.FrameCount <= 0) return 1;
  if (!CheckLyrsUnlocked(0, false)) return 0;
  if (!IsPictureOutlineMode() && t.HasLayers()) {
    // Dropping the selection changes who belongs to the frame, so it is rebuilt before the members
    // are walked.
    t.SelMask = 0;
    t.SetImgFrameLyrs();
  }
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return 0;
  const bool ok = EditImageFrameMembers(edit);
  // Done after a failure too, since the rollback also changes the layers.
  t.SetImgFrameLyrs();
  PlaceImgFrame(t.FrameX, t.FrameY);
  EndEditMode(ok);
  return ok ? 1 : 0;
}

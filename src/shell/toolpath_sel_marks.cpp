/*
 * Turns menu commands and mark codes into a new range of selected toolpath lines. A command id is
 * first mapped to a code, so both routes meet in one function. There the mark is applied to a copy
 * of the range, and the toolpath takes the result only when the mark applies.
 */
#include "shell/toolpath_sel_marks.h"

#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "shell/command_ids.h"
#include "shell/mill_selection_command.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/sel_marks.h"

namespace {

int MarkOfCommand(int id) {
  switch (id) {
    case ID_MARK_SELECTION_BEGIN: return SELMARK_BEGIN;
    case ID_MARK_SELECTION_END: return SELMARK_END;
    case ID_SELECT_TO_END: return SELMARK_TO_END;
    case ID_LINES_DESELECT: return SELMARK_DESELECT;
    case ID_RESTORE_SELECTION: return SELMARK_RESTORE;
    case ID_SELECT_FROM_BEGIN: return SELMARK_FROM_BEGIN;
    // The command without a menu item or key starts milling the selection.
    case ID_LINES_DESELECT_KEY: return SELMARK_START;
    default: return 0;
  }
}

// A vector layer in engraving keeps its own range, which Deselect drops too.
void ClearLayerRange() {
  if (!IsEngraveMode() || !gLayers) return;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (l.IsUsed() && l.IsVector()) l.VecView.SelBegin = l.VecView.SelEnd = -1;
}

}  // namespace

void MarkToolpathSelection(int code) {
  if (code == SELMARK_START) {
    StartMillingSelection();
    return;
  }
  TToolpath& t = gToolpath;
  TSelMarks m{t.SelFirstLine, t.SelLastLine, t.SelSpare[0], t.SelSpare[1]};
  // LineCount - 1 is the last line's index. A refused mark returns here, before the spare range,
  // the selection or the layout is touched.
  if (!ApplySelMark(code, t.CurLine, t.LineCount - 1, m)) return;
  t.SelSpare[0] = m.SavedFirst;
  t.SelSpare[1] = m.SavedLast;
  if (code == SELMARK_DESELECT) ClearLayerRange();
  t.SetSelRange(m.First, m.Last, false, true, true);
  MarkLayoutChanged();
}

bool RunSelectionMarkCommand(int id) {
  const int code = MarkOfCommand(id);
  // A code of 0 means the id is no mark, so the caller can try its next handler.
  if (code == 0) return false;
  MarkToolpathSelection(code);
  return true;
}

/*
 * Connects the selection tool to the global gSelection record, the shown layer and the state of
 * the machine. EditableSelection hands out the rectangle only when it belongs to the shown layer,
 * and StoreSelection clips a copy before the record changes.
 */
#include "views/tools/selection_host.h"

#include "common/frame/state_queries.h"
#include "document/layers/layout_marks.h"
#include "document/layers/view_layer.h"
#include "link/worker/work_queries.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/selection/selection_rules.h"
#include "work/exec/next_actions.h"
#include "work/exec/work_exec.h"

bool TSelectionHost::CanEdit() const {
  return IsEngraveMode() && !IsWorkRunning(true) && gWorkExec.NextAction == NEXTACTION_NONE &&
         !IsFramePanelActive();
}

TRect TSelectionHost::EditableSelection() const {
  // Given an empty rectangle the tool finds no handle, so a selection in work units or on another
  // layer can't be dragged here.
  if (gSelection.Layer == SEL_WORK_UNITS || gSelection.Layer != GetViewLyrIndex()) return {};
  return gSelection.Rect;
}

bool TSelectionHost::HasSelection() const { return !IsRectEmpty(gSelection.Rect); }

void TSelectionHost::StartSelection(const TRect& r) {
  gSelection.Layer = GetViewLyrIndex();
  gSelection.Rect = r;
  // A new selection changes what the layers of a named layout will engrave.
  MarkLayoutChanged();
}

void TSelectionHost::StoreSelection(const TRect& r, bool move) {
  TRect c = r;
  ClipSelRect(c, gSelection.Layer, move, false);
  gSelection.Rect = c;
}

double TSelectionHost::LockedRatio() const {
  // Lock sizes of 60 wide and 30 high give 0.5; the width test also keeps zero out of the
  // division.
  if (!gSelection.IsPropLock || !(gSelection.LockW > 0)) return 0;
  return gSelection.LockH / gSelection.LockW;
}

bool TSelectionHost::IsTooSmall(const TRect& r) const { return IsSelRectTooSmall(r, gSelection.Layer) != 0; }

// The leading :: is needed because the member of the same name hides the free function.
void TSelectionHost::DropSelection() { ::DropSelection(false, true); }

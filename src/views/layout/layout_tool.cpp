/*
 * Runs the mouse and keyboard editing of the work region, and panning, as a small state machine
 * over ToolState. Start or PanPress opens an action, Drag advances it and End closes it, while
 * Space can interrupt a drawing or resize with a move. The region itself lives in the global
 * gSelection, changed in place. Each handler returns a TToolStep with the cursor, capture, repaint
 * or scroll it asks of the caller.
 */
#include "views/layout/layout_tool.h"

#include <algorithm>

#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/undo/undo_record.h"
#include "views/layout/region_drag.h"
#include "views/layout/sel_view_rect.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/selection/selection_rules.h"
#include "views/tools/picture_coords.h"
#include "views/tools/sel_handles.h"

namespace {

TViewPoint ToDoc(TViewPoint client, const TLayoutToolView& v) { return {client.x + v.Scroll.x, client.y + v.Scroll.y}; }

bool IsWorkRegion() { return gSelection.Layer == SEL_WORK_UNITS; }

TSelLimits WorkpieceLimits() {
  if (!gDoc) return {};
  return {gDoc->Stone.Width, gDoc->Stone.Height};
}

// Height over width, or 0 for no lock; the test on LockW also keeps the division from a zero
// width.
double LockedRatio() {
  if (!gSelection.IsPropLock || !(gSelection.LockW > 0)) return 0;
  return gSelection.LockH / gSelection.LockW;
}

}  // namespace

bool IsInWorkField(const TViewMapping& m, TViewPoint doc) {
  // The mapped rectangle ends at the window's edge when zoomed in; the field goes on past it.
  const int right = m.Left + std::max(m.Right - m.Left, m.FieldEndX - m.FieldOrgX);
  const int bottom = m.Top + std::max(m.Bottom - m.Top, m.FieldEndY - m.FieldOrgY);
  return doc.x >= m.Left && doc.x <= right && doc.y >= m.Top && doc.y <= bottom;
}

// Panning is left out because it scrolls the view and leaves the region alone.
bool TLayoutTool::IsDragging() const {
  return ToolState == TOOL_DRAW || ToolState == TOOL_RESIZE || ToolState == TOOL_MOVE;
}

int TLayoutTool::HitTest(TViewPoint client, const TLayoutToolView& v) const {
  if (!v.CanEdit || !IsWorkRegion()) return HANDLE_NONE;
  TRect view;
  if (!WorkRegionViewRect(v.Map, gSelection.Rect, view)) return HANDLE_NONE;
  return HitTestSelHandle(view, ToDoc(client, v));
}

// Grab is the distance from the handle's reference point to the press. Track subtracts it so the
// edge does not jump: a handle at 200 pressed at 203 goes to 207 when the mouse reaches 210,
// before snapping.
void TLayoutTool::BeginHandleDrag(int handle, TViewPoint doc, const TLayoutToolView& v) {
  DragHandle = handle;
  Grab = {};
  TRect view;
  if (handle < HANDLE_TOP || handle > HANDLE_BOTTOM_RIGHT || !WorkRegionViewRect(v.Map, gSelection.Rect, view)) return;
  const TViewPoint ref = HandleRefPoint(view, handle);
  Grab = {doc.x - ref.x, doc.y - ref.y};
}

bool TLayoutTool::PanPress(TViewPoint client, const TLayoutToolView& v, TToolStep& step) {
  if (!Panning || !IsInWorkField(v.Map, ToDoc(client, v))) return false;
  // Kept in client coordinates, since document coordinates shift with the scrolling that the pan
  // itself causes.
  Anchor = client;
  ToolState = TOOL_PAN;
  step.Capture = true;
  return true;
}

TToolStep TLayoutTool::Start(TViewPoint client, bool shift, const TLayoutToolView& v) {
  TToolStep step;
  if (!v.CanEdit) return step;
  const TViewPoint doc = ToDoc(client, v);
  Origin = doc;
  Grab = {};
  // The document keeps the selection that was there, so that Undo can bring it back.
  if (!IsRectEmpty(gSelection.Rect)) {
    gUndo.SelRect = gSelection.Rect;
    gUndo.SelLayer = gSelection.Layer;
  }
  // Shift edits the region that is there; a press that hits no handle leaves ToolState as it was.
  // Without Shift a new region is begun.
  if (shift) {
    const int h = HitTest(client, v);
    if (h == HANDLE_INSIDE) {
      ToolState = TOOL_MOVE;
      step.Cursor = TViewCursor::Move;
      step.Capture = true;
    } else if (h != HANDLE_NONE) {
      ToolState = TOOL_RESIZE;
      BeginHandleDrag(h, doc, v);
      step.Cursor = HandleCursor(h);
      step.Capture = true;
      step.Repaint = true;
    }
    MarkLayoutChanged();
    return step;
  }
  // A layer's selection gives way: the work region starts as a point on the grid.
  if (!IsWorkRegion()) ClearSelectionRect(false);
  SetSelectionLayer(SEL_WORK_UNITS);
  TViewPoint pt = doc;
  v.Map.SnapViewPtToGrid(pt);
  TRect r{pt.x, pt.y, pt.x, pt.y};
  ClipSelRect(r, SEL_WORK_UNITS, false, true);
  gSelection.Rect = r;
  DragHandle = HANDLE_BOTTOM_RIGHT;
  ToolState = TOOL_DRAW;
  step.Cursor = TViewCursor::Cross;
  step.Capture = true;
  step.Repaint = true;
  MarkLayoutChanged();
  return step;
}

// Applies the pointer to the region and returns which axes really changed: 0x10 for x, 0x20 for y,
// 0 when nothing moved or the selection is not the work region.
int TLayoutTool::Track(TViewPoint doc, const TLayoutToolView& v) {
  if (!IsWorkRegion()) return 0;
  const TRect old = gSelection.Rect;
  TRect r = old;
  const bool move = ToolState == TOOL_MOVE;
  if (move) {
    const int32_t dx = RegionMoveStep(doc.x - Origin.x, v.Map.Scale);
    const int32_t dy = RegionMoveStep(doc.y - Origin.y, v.Map.Scale);
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  } else {
    TViewPoint pt{doc.x - Grab.x, doc.y - Grab.y};
    v.Map.SnapViewPtToGrid(pt);
    const int handle = ToolState == TOOL_DRAW ? HANDLE_BOTTOM_RIGHT : DragHandle;
    AssignByHandle(r, handle, pt);
    const double ratio = LockedRatio();
    // When the locked proportions cannot be kept, the step is dropped before gSelection is
    // touched.
    if (ratio > 0 && !KeepSelAspect(r, ratio, handle, WorkpieceLimits())) return 0;
  }
  ClipSelRect(r, SEL_WORK_UNITS, move, true);
  gSelection.Rect = r;
  int changed = 0;
  // Compared after clipping, so a pointer pushing against a limit reports no change.
  if (r.left != old.left || r.right != old.right) changed |= 0x10;
  if (r.top != old.top || r.bottom != old.bottom) changed |= 0x20;
  return changed;
}

// Origin follows the pointer only on an axis that changed. Movements too small for a step
// therefore add up: with Origin at 100 and no step at 101, the next event at 102 is measured as 2.
void TLayoutTool::UpdateOrigin(TViewPoint doc, int changed) {
  if (changed & 0x10) Origin.x = doc.x;
  if (changed & 0x20) Origin.y = doc.y;
}

TToolStep TLayoutTool::Drag(TViewPoint client, bool shift, const TLayoutToolView& v, bool& handled) {
  TToolStep step;
  handled = true;
  if (ToolState == TOOL_PAN) {
    step.Scroll = PanDelta(Anchor, client, v.Client.x, v.Client.y, v.Total.x, v.Total.y);
    // The anchor stays while nothing scrolls, so the next move is still measured from it.
    if (step.Scroll.x != 0 || step.Scroll.y != 0) Anchor = client;
    return step;
  }
  if (IsDragging()) {
    const TViewPoint doc = ToDoc(client, v);
    const int changed = Track(doc, v);
    UpdateOrigin(doc, changed);
    step.Repaint = changed != 0;
    return step;
  }
  // No action is running: handled stays false unless Shift is held in layout edit mode, where the
  // cursor shows the handle under the mouse.
  handled = false;
  if (shift && !Panning && gSelection.IsLayoutEditMode) {
    handled = true;
    step.Cursor = HandleCursor(HitTest(client, v));
  }
  return step;
}

TToolStep TLayoutTool::End(TViewPoint client, bool shift, const TLayoutToolView& v) {
  TToolStep step;
  if (ToolState == TOOL_PAN) {
    ToolState = TOOL_IDLE;
    step.Release = true;
    return step;
  }
  if (!IsDragging()) return step;
  // The release point counts as a last step, as the mouse may have moved since the last Drag.
  Track(ToDoc(client, v), v);
  NormalizeRect(gSelection.Rect);
  // A region too small to keep is cleared and the rectangle saved by Start remains for Undo; a
  // kept region drops that saved rectangle.
  if (IsSelRectTooSmall(gSelection.Rect, gSelection.Layer))
    ClearSelectionRect(false);
  else
    gUndo.SelRect = TRect{};
  if (!shift) step.Cursor = TViewCursor::Frame;
  step.Release = true;
  step.Repaint = true;
  ToolState = TOOL_IDLE;
  // Forgets a drag interrupted by Space, so that SpaceUp does not resume it after the button was
  // released.
  Saved = TOOL_IDLE;
  // The work region decides what every layer engraves: their frames are built anew.
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  return step;
}

// Idle, Space arms panning; during a drawing or resize it switches to moving the region until
// SpaceUp. Repeated key events change nothing, since Panning or TOOL_MOVE then fails both
// conditions.
TToolStep TLayoutTool::SpaceDown(TViewPoint client, const TLayoutToolView& v) {
  TToolStep step;
  const TViewPoint doc = ToDoc(client, v);
  if (!IsInWorkField(v.Map, doc)) return step;
  if (ToolState == TOOL_IDLE && !Panning) {
    Panning = true;
    step.Cursor = TViewCursor::Pan;
  } else if ((ToolState == TOOL_DRAW || ToolState == TOOL_RESIZE) && !IsRectEmpty(gSelection.Rect)) {
    // The move is measured from here, so the region does not jump by the distance already dragged.
    Origin = doc;
    Saved = ToolState;
    ToolState = TOOL_MOVE;
    step.Cursor = TViewCursor::Move;
  }
  return step;
}

TToolStep TLayoutTool::SpaceUp(TViewPoint client, const TLayoutToolView& v) {
  TToolStep step;
  if (Panning) {
    Panning = false;
    if (ToolState == TOOL_PAN) ToolState = TOOL_IDLE;
    step.Release = true;
    step.Cursor = TViewCursor::Frame;
    return step;
  }
  if (Saved != TOOL_IDLE) {
    const TViewPoint doc = ToDoc(client, v);
    Origin = doc;
    ToolState = Saved;
    Saved = TOOL_IDLE;
    // The region has moved, so a resize measures its grab offset afresh; a drawing keeps the zero
    // offset set by Start.
    if (ToolState == TOOL_RESIZE) BeginHandleDrag(DragHandle, doc, v);
    step.Cursor = ToolState == TOOL_DRAW ? TViewCursor::Cross : HandleCursor(DragHandle);
  }
  return step;
}

TToolStep TLayoutTool::ShiftDown(TViewPoint client, const TLayoutToolView& v) const {
  TToolStep step;
  if (ToolState == TOOL_IDLE && !Panning && gSelection.IsLayoutEditMode) step.Cursor = HandleCursor(HitTest(client, v));
  return step;
}

TToolStep TLayoutTool::ShiftUp() const {
  TToolStep step;
  // During an action the cursor and the capture must stay as they are.
  if (ToolState != TOOL_IDLE) return step;
  step.Cursor = TViewCursor::Frame;
  step.Release = true;
  return step;
}

// Arrow keys scroll only while Space holds panning on; otherwise the step comes back empty.
TToolStep TLayoutTool::ArrowKey(int dx, int dy) const {
  TToolStep step;
  if (!Panning) return step;
  step.Scroll = {dx * PAN_KEY_STEP, dy * PAN_KEY_STEP};
  return step;
}

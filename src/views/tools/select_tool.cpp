/*
 * Turns mouse and key events into a selection drag or a pan, with ToolState naming what is under
 * way. ButtonDown chooses the state, MouseMove feeds drag points through Track, and ButtonUp sorts
 * the rectangle's edges, drops it if it is too small and returns to idle. Space during a draw or
 * resize parks the state in Saved and moves the rectangle until the key is released. The rectangle
 * itself lives in the host and is read back from there, while this class keeps only mouse
 * positions and the drag's state.
 */
#include "views/tools/select_tool.h"

#include <algorithm>

#include "views/tools/sel_handles.h"

namespace {

TRect NormalizedSel(TRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Only equal edges count as empty, so a rectangle turned over during a drag, with left greater
// than right, is still a selection.
bool IsEmpty(const TRect& r) { return r.left == r.right || r.top == r.bottom; }

TRect Offset(TRect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

TViewCursor HandleCursor(int handle) {
  switch (handle) {
    case HANDLE_LEFT:
    case HANDLE_RIGHT: return TViewCursor::SizeWE;
    case HANDLE_TOP_LEFT:
    case HANDLE_BOTTOM_RIGHT: return TViewCursor::SizeNWSE;
    case HANDLE_TOP_RIGHT:
    case HANDLE_BOTTOM_LEFT: return TViewCursor::SizeNESW;
    case HANDLE_TOP:
    case HANDLE_BOTTOM: return TViewCursor::SizeNS;
    case HANDLE_INSIDE: return TViewCursor::Move;
    default: return TViewCursor::Arrow;
  }
}

TViewPoint TSelectTool::PicturePoint(TViewPoint client) const {
  const TPicGeometry g = Host.Geometry();
  return ClampToImage(g, ClientToImage(g, client));
}

int TSelectTool::HitTest(TViewPoint client) const {
  if (!Host.CanEdit()) return HANDLE_NONE;
  const TRect sel = Host.EditableSelection();
  if (IsEmpty(sel)) return HANDLE_NONE;
  const TPicGeometry g = Host.Geometry();
  // The test runs in client pixels, so the grip margin is equally wide on screen at any zoom.
  const TRect onScreen{ImageToClient(g, 0, sel.left), ImageToClient(g, 1, sel.top), ImageToClient(g, 0, sel.right),
                       ImageToClient(g, 1, sel.bottom)};
  return HitTestSelHandle(onScreen, client, IsOverImage(g, client));
}

// Keeps the distance from the handle's point to the mouse, so the edge doesn't jump on the first
// move: a right edge at 200 grabbed at 202 gives Grab.x 2, and a mouse at 212 then puts the edge
// at 210.
void TSelectTool::BeginHandleDrag(int handle, TViewPoint client) {
  DragHandle = handle;
  const TRect sel = Host.EditableSelection();
  if (IsEmpty(sel) || handle < HANDLE_TOP || handle > HANDLE_BOTTOM_RIGHT) {
    Grab = {};
    return;
  }
  const TViewPoint ref = HandleRefPoint(sel, handle);
  const TViewPoint p = ClientToImage(Host.Geometry(), client);
  Grab = {p.x - ref.x, p.y - ref.y};
}

TToolStep TSelectTool::ButtonDown(TViewPoint pt, bool shift) {
  TToolStep step;
  const TPicGeometry g = Host.Geometry();
  if (!Host.CanEdit() || g.Width <= 0) return step;
  const bool over = IsOverImage(g, pt);
  if (Panning) {
    if (!over) return step;
    Anchor = pt;
    ToolState = TOOL_PAN;
    step.Capture = true;
    return step;
  }
  if (!over) return step;
  Grab = {};
  Origin = PicturePoint(pt);
  Last = pt;
  if (shift) {
    // A Shift press that hits no handle starts nothing and leaves the selection as it is.
    const int h = HitTest(pt);
    if (h == HANDLE_INSIDE) {
      ToolState = TOOL_MOVE;
      step.Cursor = TViewCursor::Move;
      step.Capture = true;
    } else if (h != HANDLE_NONE) {
      ToolState = TOOL_RESIZE;
      BeginHandleDrag(h, pt);
      step.Capture = true;
      step.Repaint = true;
    }
    return step;
  }
  // A draw begins as an empty rectangle whose bottom-right corner follows the mouse; drawing up or
  // left turns it over until ButtonUp sorts the edges.
  DragHandle = HANDLE_BOTTOM_RIGHT;
  Host.StartSelection({Origin.x, Origin.y, Origin.x, Origin.y});
  ToolState = TOOL_DRAW;
  step.Cursor = TViewCursor::Cross;
  step.Capture = true;
  step.Repaint = true;
  return step;
}

int TSelectTool::Track(TViewPoint client) {
  const TRect old = Host.EditableSelection();
  TRect r = old;
  const TPicGeometry g = Host.Geometry();
  const TViewPoint p = ClientToImage(g, client);
  const bool move = ToolState == TOOL_MOVE;
  if (move) {
    const TViewPoint c = ClampToImage(g, p);
    r = Offset(r, c.x - Origin.x, c.y - Origin.y);
  } else {
    const TViewPoint c = ClampToImage(g, {p.x - Grab.x, p.y - Grab.y});
    const int handle = ToolState == TOOL_DRAW ? HANDLE_BOTTOM_RIGHT : DragHandle;
    AssignByHandle(r, handle, c);
    const double ratio = Host.LockedRatio();
    // A refused shape returns before the store, so the host keeps the previous rectangle.
    if (ratio > 0 && !KeepSelAspect(r, ratio, handle, {g.Width, g.Height})) return 0;
  }
  Host.StoreSelection(r, move);
  // Read back because the host may have clipped the rectangle; comparing r instead could report a
  // movement that didn't happen.
  const TRect now = Host.EditableSelection();
  int changed = 0;
  if (now.left != old.left || now.right != old.right) changed |= 0x10;
  if (now.top != old.top || now.bottom != old.bottom) changed |= 0x20;
  return changed;
}

// An axis on which the rectangle stayed put keeps its origin: with Origin.x at 50 and a mouse at
// 40 that could not move it, the next offset is still measured from 50.
void TSelectTool::UpdateOrigin(TViewPoint client, int changed) {
  const TViewPoint p = PicturePoint(client);
  if (changed & 0x10) Origin.x = p.x;
  if (changed & 0x20) Origin.y = p.y;
}

TToolStep TSelectTool::MouseMove(TViewPoint pt, bool shift) {
  TToolStep step;
  // The Space and Shift steps receive no point of their own and work from this one.
  Last = pt;
  if (ToolState == TOOL_PAN) {
    const TPicGeometry g = Host.Geometry();
    const TScrollSizes s = LayerScrollSizes(g.Width * g.Zoom / (100 * std::max(1, g.Cell)),
                                            g.Height * g.Zoom / (100 * std::max(1, g.Cell)), g.Zoom);
    step.Scroll = PanDelta(Anchor, pt, g.ClientWidth, g.ClientHeight, s.TotalWidth, s.TotalHeight);
    // The anchor moves on once a scroll has been asked for; left in place, it would make the next
    // move count the same distance again.
    if (step.Scroll.x != 0 || step.Scroll.y != 0) Anchor = pt;
    return step;
  }
  if (ToolState == TOOL_IDLE) {
    if (shift && !Panning) step.Cursor = HandleCursor(HitTest(pt));
    return step;
  }
  if (ToolState == TOOL_DRAW || ToolState == TOOL_RESIZE || ToolState == TOOL_MOVE) {
    const int changed = Track(pt);
    UpdateOrigin(pt, changed);
    step.Repaint = changed != 0;
  }
  return step;
}

TToolStep TSelectTool::ButtonUp(TViewPoint pt, bool shift) {
  TToolStep step;
  if (ToolState == TOOL_PAN) {
    // Panning stays set, so further presses pan as well until Space is released.
    ToolState = TOOL_IDLE;
    step.Release = true;
    return step;
  }
  if (ToolState == TOOL_IDLE) return step;
  // The release point counts as a last move, in case no mouse move came for it.
  Track(pt);
  const TRect r = NormalizedSel(Host.EditableSelection());
  Host.StoreSelection(r, false);
  if (Host.IsTooSmall(r)) Host.DropSelection();
  if (!shift) step.Cursor = TViewCursor::Frame;
  step.Release = true;
  step.Repaint = true;
  ToolState = TOOL_IDLE;
  // Without this, a Space released after the button would make SpaceUp resume the finished drag.
  Saved = TOOL_IDLE;
  return step;
}

// Repeated calls while the key is held change nothing, since Panning or TOOL_MOVE is already set
// by then.
TToolStep TSelectTool::SpaceDown() {
  TToolStep step;
  const TPicGeometry g = Host.Geometry();
  if (!IsOverImage(g, Last)) return step;
  if (ToolState == TOOL_IDLE && !Panning) {
    Panning = true;
    step.Cursor = TViewCursor::Pan;
  } else if ((ToolState == TOOL_DRAW || ToolState == TOOL_RESIZE) && !IsEmpty(Host.EditableSelection())) {
    // Measuring the move from the present mouse point keeps the rectangle from jumping when the
    // state changes.
    Origin = PicturePoint(Last);
    Saved = ToolState;
    ToolState = TOOL_MOVE;
    step.Cursor = TViewCursor::Move;
  }
  return step;
}

TToolStep TSelectTool::SpaceUp() {
  TToolStep step;
  if (Panning) {
    Panning = false;
    // The pan ends even with the button still down; the later ButtonUp then finds the tool idle
    // and does nothing.
    if (ToolState == TOOL_PAN) ToolState = TOOL_IDLE;
    step.Release = true;
    step.Cursor = TViewCursor::Frame;
    return step;
  }
  if (Saved != TOOL_IDLE) {
    Origin = PicturePoint(Last);
    ToolState = Saved;
    Saved = TOOL_IDLE;
    // The move may have changed the distance between handle and mouse, so it is measured afresh. A
    // draw needs none of this, as its Grab stays zero.
    if (ToolState == TOOL_RESIZE) BeginHandleDrag(DragHandle, Last);
    step.Cursor = ToolState == TOOL_DRAW ? TViewCursor::Cross : HandleCursor(DragHandle);
  }
  return step;
}

TToolStep TSelectTool::ShiftDown() {
  TToolStep step;
  if (ToolState == TOOL_IDLE && !Panning) step.Cursor = HandleCursor(HitTest(Last));
  return step;
}

TToolStep TSelectTool::ShiftUp() {
  TToolStep step;
  // A resize or move begun with Shift goes on after the key is released.
  if (ToolState != TOOL_IDLE) return step;
  step.Cursor = TViewCursor::Frame;
  step.Release = true;
  return step;
}

TToolStep TSelectTool::ArrowKey(int dx, int dy) {
  TToolStep step;
  if (!Panning) return step;
  step.Scroll = {dx * PAN_KEY_STEP, dy * PAN_KEY_STEP};
  return step;
}

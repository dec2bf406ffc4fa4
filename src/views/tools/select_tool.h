#pragma once
// The mouse and keyboard tools of the 2D view's layer view as a state machine without
// windows: drawing a new selection, resizing it by a handle, moving it, and panning with the
// Space key held. The view feeds it client points and keys and carries out what each step
// answers (capture, cursor, scroll, repaint); the selection itself and its rules belong to the
// host.

#include "common/math/rect.h"
#include "views/mapping/view_point.h"
#include "views/tools/picture_coords.h"

enum TToolState : int {
  TOOL_IDLE = 0,
  TOOL_DRAW = 1,
  TOOL_RESIZE = 2,
  TOOL_MOVE = 3,
  TOOL_PAN = 4,
};

// The cursor a step asks for.
enum class TViewCursor { Keep, Frame, Arrow, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW, Move, Pan };
// The cursor of a handle kind (0 the arrow, 9 the move cursor).
TViewCursor HandleCursor(int handle);

// What the host keeps and decides: the shown picture's placement, the selection in the shown
// picture's pixels and the rules it follows.
class ISelectHost {
 public:
  virtual ~ISelectHost() = default;
  virtual TPicGeometry Geometry() const = 0;
  // The tools may start: engraving mode, no work shown, no task of several commands.
  virtual bool CanEdit() const = 0;
  // The selection in the shown picture's pixels while it belongs to the shown layer and may be
  // edited here; empty otherwise.
  virtual TRect EditableSelection() const = 0;
  // Any selection is there (of this layer or another kind).
  virtual bool HasSelection() const = 0;
  // A new selection starts: it now belongs to the shown layer, as this rectangle.
  virtual void StartSelection(const TRect& r) = 0;
  // Stores the dragged rectangle: clipped to the picture (moving keeps its size).
  virtual void StoreSelection(const TRect& r, bool move) = 0;
  // The height-to-width ratio to keep; 0 when the proportions are not locked.
  virtual double LockedRatio() const = 0;
  // Below the selection's lower size limit.
  virtual bool IsTooSmall(const TRect& r) const = 0;
  // Drops the selection without a message.
  virtual void DropSelection() = 0;
};

// What the view does after a step.
struct TToolStep {
  TViewCursor Cursor = TViewCursor::Keep;
  bool Capture = false;
  bool Release = false;
  // Scroll by this many pixels.
  TViewPoint Scroll;
  // The view is painted again (and the size text refreshed).
  bool Repaint = false;
};

class TSelectTool {
 public:
  explicit TSelectTool(ISelectHost& host) : Host(host) {}

  int State() const { return ToolState; }
  int SavedState() const { return Saved; }
  bool IsPanning() const { return Panning; }
  int Handle() const { return DragHandle; }

  TToolStep ButtonDown(TViewPoint pt, bool shift);
  TToolStep MouseMove(TViewPoint pt, bool shift);
  TToolStep ButtonUp(TViewPoint pt, bool shift);
  TToolStep SpaceDown();
  TToolStep SpaceUp();
  // Shift pressed: the handle cursor under the mouse. Shift released while idle: the frame's
  // cursor back and the mouse free.
  TToolStep ShiftDown();
  TToolStep ShiftUp();
  // An arrow key while panning scrolls 40 pixels; dx, dy are -1, 0 or 1. Not panning: nothing.
  TToolStep ArrowKey(int dx, int dy);
  // The handle under a client point while the selection may be edited here.
  int HitTest(TViewPoint client) const;

 private:
  TViewPoint PicturePoint(TViewPoint client) const;
  void BeginHandleDrag(int handle, TViewPoint client);
  // One step of the rubber band; bit 0x10 when the rectangle moved along x, 0x20 along y.
  int Track(TViewPoint client);
  void UpdateOrigin(TViewPoint client, int changed);

  ISelectHost& Host;
  int ToolState = TOOL_IDLE;
  int Saved = TOOL_IDLE;
  int DragHandle = 0;
  TViewPoint Origin;
  TViewPoint Last;
  TViewPoint Grab;
  TViewPoint Anchor;
  bool Panning = false;
};

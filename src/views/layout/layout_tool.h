#pragma once
// The layout view's selection tool and its panning, without a window. In the layout edit mode
// the mouse draws the work region (layer SEL_WORK_UNITS of gSelection) with its edges on the
// 0.1 mm grid, or, with Shift, takes it by a handle or moves it from inside; Space held during a
// draw or resize moves it instead until Space is let go. The locked proportion is kept, a region
// below the size limit is dropped at the end, and the document keeps a copy of the selection
// that was there before (the undo record's) until the new one stands. In any layout view Space
// held over the work field pans with the mouse and the arrow keys.
//
// Points are client pixels; the view passes its mapping, scroll position and sizes with each
// step and carries out what the step answers (capture, cursor, scroll, repaint).

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"
#include "views/mapping/view_point.h"
#include "views/tools/select_tool.h"

// The view as it stands at a step.
struct TLayoutToolView {
  TViewMapping Map;
  TViewPoint Scroll;
  TViewPoint Client;
  TViewPoint Total;
  // No machine command running or pending, no resume dialog, no task chain under way, the
  // Frames panel not active.
  bool CanEdit = true;
};

class TLayoutTool {
 public:
  int State() const { return ToolState; }
  int SavedState() const { return Saved; }
  bool IsPanning() const { return Panning; }
  // The rectangle is being drawn, resized or moved: it is XORed onto the view.
  bool IsDragging() const;

  // A press with the Space key held over the work field starts panning; false (and nothing
  // done) otherwise.
  bool PanPress(TViewPoint client, const TLayoutToolView& v, TToolStep& step);
  // The press of the layout edit mode.
  TToolStep Start(TViewPoint client, bool shift, const TLayoutToolView& v);
  // A mouse move: the pan, or one step of the rectangle, or with Shift while idle the handle
  // cursor. Handled is false when the tool neither pans nor drags.
  TToolStep Drag(TViewPoint client, bool shift, const TLayoutToolView& v, bool& handled);
  // The release: the pan ends, or the rectangle is settled.
  TToolStep End(TViewPoint client, bool shift, const TLayoutToolView& v);
  // Space down and up at the last mouse position.
  TToolStep SpaceDown(TViewPoint client, const TLayoutToolView& v);
  TToolStep SpaceUp(TViewPoint client, const TLayoutToolView& v);
  // Shift down in the layout edit mode: the handle cursor; Shift up while idle: the frame's
  // cursor back.
  TToolStep ShiftDown(TViewPoint client, const TLayoutToolView& v) const;
  TToolStep ShiftUp() const;
  // An arrow key while panning scrolls 40 pixels; otherwise nothing.
  TToolStep ArrowKey(int dx, int dy) const;
  // The work region's handle under a client point; 0 when it may not be edited.
  int HitTest(TViewPoint client, const TLayoutToolView& v) const;

 private:
  void BeginHandleDrag(int handle, TViewPoint doc, const TLayoutToolView& v);
  // One step of the rubber band; 0x10 when the region moved along x, 0x20 along y.
  int Track(TViewPoint doc, const TLayoutToolView& v);
  void UpdateOrigin(TViewPoint doc, int changed);

  int ToolState = TOOL_IDLE;
  int Saved = TOOL_IDLE;
  int DragHandle = 0;
  // View pixels with the scroll added.
  TViewPoint Origin;
  TViewPoint Grab;
  // Client pixels.
  TViewPoint Anchor;
  bool Panning = false;
};

// The point lies on the mapped work field (view pixels, scroll added): from the mapped corner
// over the field's scaled size, also where zooming in took it past the window.
bool IsInWorkField(const TViewMapping& m, TViewPoint doc);

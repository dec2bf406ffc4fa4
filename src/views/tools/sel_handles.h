#pragma once
// The nine handles of the selection rectangle in the 2D view: which one lies under the mouse,
// the corner or edge a handle drags, how a dragged point moves the rectangle's edges, and the
// locked proportion that a drag keeps.

#include "common/math/rect.h"
#include "views/mapping/view_point.h"

// 0 none, 1 top, 2 bottom, 3 left, 4 right edge, 5 top-left, 6 top-right, 7 bottom-left,
// 8 bottom-right corner, 9 inside (moves the selection).
enum : int {
  HANDLE_NONE = 0,
  HANDLE_TOP = 1,
  HANDLE_BOTTOM = 2,
  HANDLE_LEFT = 3,
  HANDLE_RIGHT = 4,
  HANDLE_TOP_LEFT = 5,
  HANDLE_TOP_RIGHT = 6,
  HANDLE_BOTTOM_LEFT = 7,
  HANDLE_BOTTOM_RIGHT = 8,
  HANDLE_INSIDE = 9,
};

// The handle under the point for a rectangle in the same pixels. The rectangle grown by 3
// pixels must hold the point (and, unless overPicture is already known true, the caller's
// picture test must have passed: pass overPicture false to refuse). Small rectangles, whose
// half sizes are 3 pixels or less, are handles all over.
int HitTestSelHandle(const TRect& rect, TViewPoint pt, bool overPicture = true);

// The corner or edge point a handle drags: (right, bottom) for 2, 4, 8; (right, top) for 6;
// (left, bottom) for 7; (left, top) for 1, 3, 5 and anything else.
TViewPoint HandleRefPoint(const TRect& rect, int handle);

// Moves the edges a handle drags to the point: 3 left; 4 right; 5 left and top; 1 top; 6 right
// and top; 7 left and bottom; 8 right and bottom; 2 bottom.
void AssignByHandle(TRect& rect, int handle, TViewPoint pt);

// The size limits KeepSelAspect keeps an edge drag within (the workpiece for the work region,
// else the layer's picture).
struct TSelLimits {
  int Width = 0;
  int Height = 0;
};
// Forces the height-to-width ratio on a rectangle just dragged by the handle; false rejects the
// step (the caller keeps the rectangle it had). An edge drag takes both sides from the
// rectangle before the step, so the shape settles on the ratio over the following moves.
bool KeepSelAspect(TRect& rect, double ratio, int handle, const TSelLimits& limits);

/*
 * Does the rectangle geometry of a selection drag without keeping state: the hit test picks the
 * handle, HandleRefPoint gives the point to measure the mouse offset from, AssignByHandle moves
 * the edges and KeepSelAspect then corrects the shape. During a drag left may exceed right, and
 * top bottom; the hit test sorts the edges itself, while the aspect step works with signs.
 */
#include "views/tools/sel_handles.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kGrip = 3;

bool Contains(const TRect& r, TViewPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

TRect Normalized(TRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

int HitTestSelHandle(const TRect& rect, TViewPoint pt, bool overPicture) {
  const TRect r = Normalized(rect);
  const TRect outer{r.left - kGrip, r.top - kGrip, r.right + kGrip, r.bottom + kGrip};
  if (!Contains(outer, pt) || !overPicture) return HANDLE_NONE;
  const int hw = (r.right - r.left) / 2;
  const int hh = (r.bottom - r.top) / 2;
  if (hw > kGrip && hh > kGrip) {
    const TRect inner{r.left + kGrip, r.top + kGrip, r.right - kGrip, r.bottom - kGrip};
    if (Contains(inner, pt)) return HANDLE_INSIDE;
  }
  // The side bands stop 4 pixels short of the corners. For 100 by 60 at the origin, edgeH is 26
  // and edgeW 46: (1, 30) is the left edge, while (1, 2) lies 49 and 28 from the centre and so is
  // the top-left corner. In a tiny rectangle both bands can match, and left or right wins.
  const int cx = r.left + hw;
  const int cy = r.top + hh;
  const int edgeH = hh < 4 ? 0 : hh - 4;
  const int edgeW = hw < 4 ? 0 : hw - 4;
  if (std::abs(pt.y - cy) <= edgeH) return pt.x < cx ? HANDLE_LEFT : HANDLE_RIGHT;
  if (std::abs(pt.x - cx) <= edgeW) return pt.y < cy ? HANDLE_TOP : HANDLE_BOTTOM;
  if (pt.x < cx) return pt.y < cy ? HANDLE_TOP_LEFT : HANDLE_BOTTOM_LEFT;
  return pt.y < cy ? HANDLE_TOP_RIGHT : HANDLE_BOTTOM_RIGHT;
}

// An edge handle also yields a whole corner; the coordinate it doesn't drag has no effect, as
// AssignByHandle ignores it.
TViewPoint HandleRefPoint(const TRect& r, int handle) {
  switch (handle) {
    case HANDLE_BOTTOM:
    case HANDLE_RIGHT:
    case HANDLE_BOTTOM_RIGHT: return {r.right, r.bottom};
    case HANDLE_TOP_RIGHT: return {r.right, r.top};
    case HANDLE_BOTTOM_LEFT: return {r.left, r.bottom};
    default: return {r.left, r.top};
  }
}

void AssignByHandle(TRect& r, int handle, TViewPoint pt) {
  switch (handle) {
    case HANDLE_LEFT: r.left = pt.x; break;
    case HANDLE_RIGHT: r.right = pt.x; break;
    case HANDLE_TOP_LEFT: r.left = pt.x; r.top = pt.y; break;
    case HANDLE_TOP: r.top = pt.y; break;
    case HANDLE_TOP_RIGHT: r.right = pt.x; r.top = pt.y; break;
    case HANDLE_BOTTOM_LEFT: r.left = pt.x; r.bottom = pt.y; break;
    case HANDLE_BOTTOM_RIGHT: r.right = pt.x; r.bottom = pt.y; break;
    case HANDLE_BOTTOM: r.bottom = pt.y; break;
    default: break;
  }
}

bool KeepSelAspect(TRect& r, double ratio, int handle, const TSelLimits& limits) {
  const int w = std::abs(r.right - r.left);
  const int h = std::abs(r.bottom - r.top);
  if (w == 0 || h == 0 || !(ratio > 0)) return false;
  // hw is the width that fits the present height, wh the height that fits the present width. A
  // corner drag only shortens the side that is too long: 100 by 50 at ratio 1 gives hw 50 and
  // becomes 50 by 50.
  const int hw = static_cast<int>(h / ratio);
  const int wh = static_cast<int>(w * ratio);
  int newW = w;
  int newH = h;
  if (handle >= HANDLE_TOP && handle <= HANDLE_RIGHT) {
    if (std::min(r.left, r.right) + hw > limits.Width || std::min(r.top, r.bottom) + wh > limits.Height)
      return false;
    newW = hw;
    newH = wh;
  } else if (hw <= w) {
    newW = hw;
  } else {
    if (h < wh) return false;
    newH = wh;
  }
  if (newW == 0 || newH == 0) return false;
  // The signs keep a rectangle that was dragged past its opposite edge turned over. The edge
  // opposite the handle stays fixed; on the axis an edge handle doesn't drag, the right or bottom
  // edge gives way.
  const int sx = r.right >= r.left ? 1 : -1;
  const int sy = r.bottom >= r.top ? 1 : -1;
  if (handle == HANDLE_LEFT || handle == HANDLE_TOP_LEFT || handle == HANDLE_BOTTOM_LEFT)
    r.left = r.right - sx * newW;
  else
    r.right = r.left + sx * newW;
  if (handle == HANDLE_TOP || handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT)
    r.top = r.bottom - sy * newH;
  else
    r.bottom = r.top + sy * newH;
  return true;
}

/*
 * Works out where a dragged image frame lands, as pure arithmetic on the frame passed in. A resize
 * runs along a diagonal from a fixed corner F to a moving corner M: the mouse point is put on that
 * line, clipped, set on the grid, held above the smallest size and turned into a scale. The caller
 * passes the same TFrameResize to each step, since the first one settles the mirroring and the
 * grab offset for the rest.
 */
#include "views/layout/frame_drag.h"

#include <algorithm>
#include <cmath>

namespace {

struct TPt {
  double x = 0, y = 0;
};

// Division truncates toward zero, so a negative v needs one more step down: -100 on a grid of 1600
// gives -1600, not 0.
int64_t FloorTo(int64_t v, int64_t g) {
  const int64_t t = v / g * g;
  return t > v ? t - g : t;
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// y on the line F-M at x, and x at y.
double LineY(TPt f, TPt m, double x) {
  return m.x == f.x ? m.y : f.y + (x - f.x) * (m.y - f.y) / (m.x - f.x);
}
double LineX(TPt f, TPt m, double y) {
  return m.y == f.y ? m.x : f.x + (y - f.y) * (m.x - f.x) / (m.y - f.y);
}

// F stays put and M follows the mouse. An edge handle borrows a diagonal: top and left move the
// top-left corner, right and bottom the bottom-right one.
void Corners(const TFrameBox& f, int handle, TPt& F, TPt& M) {
  const double x0 = static_cast<double>(f.X), y0 = static_cast<double>(f.Y);
  const double x1 = x0 + static_cast<double>(f.W), y1 = y0 + static_cast<double>(f.H);
  switch (handle) {
    case FH_TOP: case FH_LEFT: case FH_TOP_LEFT: F = {x1, y1}; M = {x0, y0}; break;
    case FH_TOP_RIGHT: F = {x0, y1}; M = {x1, y0}; break;
    case FH_BOTTOM_LEFT: F = {x1, y0}; M = {x0, y1}; break;
    default: F = {x0, y0}; M = {x1, y1}; break;
  }
}

// Edge handles near the workpiece's far side grow the other way. The top edge tests the
// frame's right edge as the bottom edge does: testing its left edge would almost never mirror.
bool WantsMirror(const TFrameBox& f, int handle, int64_t wpW, int64_t wpH, int32_t q) {
  switch (handle) {
    case FH_RIGHT: return wpH - (f.Y + f.H) < q;
    case FH_BOTTOM: case FH_TOP: return wpW - (f.X + f.W) < q;
    case FH_LEFT: return f.Y < q;
    default: return false;
  }
}

// Swaps one coordinate, so F and M remain opposite corners of the same frame: the right handle,
// which grows the frame downward, then grows it upward.
void Mirror(int handle, TPt& F, TPt& M) {
  if (handle == FH_RIGHT || handle == FH_LEFT) std::swap(F.y, M.y);
  else std::swap(F.x, M.x);
}

// Along the line F-M to within the limits, x first.
void ClipToLimits(TPt F, TPt M, TPt& p) {
  const double lim = static_cast<double>(PLACEMENT_LIMIT);
  if (p.x > lim || p.x < -lim) {
    p.x = std::clamp(p.x, -lim, lim);
    p.y = LineY(F, M, p.x);
  }
  if (p.y > lim || p.y < -lim) {
    p.y = std::clamp(p.y, -lim, lim);
    p.x = LineX(F, M, p.y);
  }
}

}  // namespace

int32_t PlacementQuantum(bool inches) { return inches ? 4064 : 1600; }

// For example 16000 at q = 1600, but 16256 (4 steps) at q = 4064.
int64_t SmallestFrameSide(int32_t q) { return (16000 + q - 1) / q * q; }

void MovedFrameOrigin(const TFrameBox& f, int64_t dx, int64_t dy, int32_t q, int64_t& x,
                      int64_t& y) {
  // The lower limit is applied last and wins for a frame too large to fit. Steps count from the
  // present origin, not from zero: X = 100 moved by 4000 at q = 1600 gives 3300.
  const int64_t tx = std::max(std::min(f.X + dx, PLACEMENT_LIMIT - f.W), -PLACEMENT_LIMIT);
  const int64_t ty = std::max(std::min(f.Y + dy, PLACEMENT_LIMIT - f.H), -PLACEMENT_LIMIT);
  x = f.X + q * ((tx - f.X) / q);
  y = f.Y + q * ((ty - f.Y) / q);
}

TFrameResizeResult ResizeFrameStep(const TFrameBox& f, TFrameResize& drag, int64_t px, int64_t py,
                                   int64_t workpieceW, int64_t workpieceH, int32_t q) {
  TFrameResizeResult r{false, f.Scale, f.X, f.Y};
  if (f.W <= 0 || f.H <= 0 || f.BaseW <= 0 || f.BaseH <= 0) return r;
  const int h = drag.Handle;
  TPt F, M;
  Corners(f, h, F, M);
  // Decided once, since the frame changes during the drag and a new test could flip the corners.
  // The grab offset below needs the mirrored M.
  if (drag.FirstMove) drag.Mirrored = WantsMirror(f, h, workpieceW, workpieceH, q);
  if (drag.Mirrored) Mirror(h, F, M);
  if (drag.FirstMove) {
    drag.GrabX = static_cast<int64_t>(M.x) - drag.PressX;
    drag.GrabY = static_cast<int64_t>(M.y) - drag.PressY;
  }
  drag.FirstMove = false;
  TPt p{static_cast<double>(px + drag.GrabX), static_cast<double>(py + drag.GrabY)};

  if (h == FH_LEFT || h == FH_RIGHT) {
    p.y = LineY(F, M, p.x);
  } else if (h == FH_TOP || h == FH_BOTTOM) {
    p.x = LineX(F, M, p.y);
  } else {
    // Projects the mouse point onto the diagonal: t is 0 at F and 1 at M.
    const double vx = M.x - F.x, vy = M.y - F.y;
    const double t = ((p.x - F.x) * vx + (p.y - F.y) * vy) / (vx * vx + vy * vy);
    p = {F.x + t * vx, F.y + t * vy};
  }

  // A point at or beyond F would turn the frame inside out; it collapses to F and the minimum
  // below restores a size.
  if (Sign(p.x - F.x) == Sign(M.x - F.x) && Sign(p.y - F.y) == Sign(M.y - F.y)) ClipToLimits(F, M, p);
  else p = F;

  const bool wide = f.W >= f.H;
  if (wide) {
    p.y = static_cast<double>(FloorTo(std::llround(std::floor(p.y)), q));
    p.x = std::round(LineX(F, M, p.y));
  } else {
    p.y = static_cast<double>(FloorTo(std::llround(std::floor(LineY(F, M, p.x))), q));
  }

  // The shorter side gets the minimum and the longer follows the proportions: a 2:1 frame at q =
  // 1600 stops at 32000 by 16000.
  const double m = static_cast<double>(SmallestFrameSide(q));
  const double minW = wide ? m * static_cast<double>(f.W) / static_cast<double>(f.H) : m;
  const double minH = wide ? m : m * static_cast<double>(f.H) / static_cast<double>(f.W);
  if (std::hypot(p.x - F.x, p.y - F.y) < std::hypot(minW, minH)) {
    p.x = F.x + std::round(minW) * (M.x >= F.x ? 1 : -1);
    p.y = F.y + std::round(minH) * (M.y >= F.y ? 1 : -1);
  }

  const double scale = wide ? std::fabs(p.x - F.x) / static_cast<double>(f.BaseW)
                            : std::fabs(p.y - F.y) / static_cast<double>(f.BaseH);
  if (std::fabs(scale - f.Scale) <= 1e-4) return r;
  r.Changed = true;
  r.Scale = scale;
  // The origin moves only on an axis where the frame grows toward smaller coordinates, so that F's
  // edge stays in place: F.x = 50000, BaseW = 20000 and scale 2 give X = 10000.
  if (F.x > p.x) r.X = static_cast<int64_t>(F.x) - std::llround(static_cast<double>(f.BaseW) * scale);
  if (F.y > p.y) r.Y = static_cast<int64_t>(F.y) - std::llround(static_cast<double>(f.BaseH) * scale);
  return r;
}

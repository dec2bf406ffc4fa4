#pragma once
// The mouse's placement of the image frame in the layout view: moving it within the placement
// limits and resizing it by one of its eight handles, proportionally, on the placement grid
// (0.1 mm, or 0.01 inch in inch mode), never below the smallest side. Work units (1/16000 mm)
// throughout; the caller applies the result to the layer table.

#include <cstdint>

// The frame stays within -PLACEMENT_LIMIT .. PLACEMENT_LIMIT on both axes (2500 mm).
constexpr int64_t PLACEMENT_LIMIT = 40000000;

// The placement grid: 1600 (0.1 mm), 4064 (0.01 inch) in inch mode.
int32_t PlacementQuantum(bool inches);
// 16000 (1 mm) rounded up to a multiple of q.
int64_t SmallestFrameSide(int32_t q);

// The frame's handles as the view hit-tests them: 0 none, 1 top, 2 bottom, 3 left, 4 right,
// 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right, 9 inside (move).
enum EFrameHandle : int {
  FH_NONE = 0, FH_TOP = 1, FH_BOTTOM = 2, FH_LEFT = 3, FH_RIGHT = 4,
  FH_TOP_LEFT = 5, FH_TOP_RIGHT = 6, FH_BOTTOM_LEFT = 7, FH_BOTTOM_RIGHT = 8, FH_INSIDE = 9
};

// The frame as the view sees it: origin, scaled and quantised size, the size at scale 1 and
// the scale.
struct TFrameBox {
  int64_t X = 0, Y = 0;
  int64_t W = 0, H = 0;
  int64_t BaseW = 0, BaseH = 0;
  double Scale = 1.0;
};

// The frame's new origin after the mouse moved by (dx, dy) work units: clamped so that the
// frame stays within the limits, then moved toward that place by whole grid steps.
void MovedFrameOrigin(const TFrameBox& f, int64_t dx, int64_t dy, int32_t q, int64_t& x,
                      int64_t& y);

// What a resize keeps from one mouse move to the next.
struct TFrameResize {
  int Handle = FH_NONE;
  bool FirstMove = true;
  bool Mirrored = false;
  int64_t GrabX = 0, GrabY = 0;
  // The press point in work units.
  int64_t PressX = 0, PressY = 0;
};

// One resize step.
struct TFrameResizeResult {
  // False when the scale moved by 1e-4 or less: nothing changes then.
  bool Changed = false;
  double Scale = 1.0;
  int64_t X = 0, Y = 0;
};

// A resize step to the mouse point (px, py) in work units, on a workpiece of the given size
// (edge handles near its far sides grow the other way).
TFrameResizeResult ResizeFrameStep(const TFrameBox& f, TFrameResize& drag, int64_t px, int64_t py,
                                   int64_t workpieceW, int64_t workpieceH, int32_t q);

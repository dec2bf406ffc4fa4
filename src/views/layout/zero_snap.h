#pragma once
// Setting the workpiece zero point by a click in the layout view: the point clicked, or with
// Ctrl the nearest of the workpiece's nine anchors, the work region's corners, the image
// frame's corners and the workpiece contour's points, when it lies within 15 view pixels.

#include <cstdint>
#include <vector>

// Anchors by index: 0 (0, 0), 1 (0, H), 2 (W, 0), 3 (W, H), 4 centre, 5 (W/2, 0), 6 (0, H/2),
// 7 (W/2, H), 8 (W, H/2).
constexpr int ZERO_ANCHORS = 9;

struct TSnapPoint {
  int64_t X = 0, Y = 0;  // micrometres
};

struct TZeroSnapInput {
  // The workpiece size, micrometres.
  int64_t WorkpieceW = 0, WorkpieceH = 0;
  // Corners of the work region and of the image frame (when they exist) and the contour's
  // points, micrometres.
  std::vector<TSnapPoint> Others;
  // View pixels per work unit.
  double Scale = 0;
};

// The zero point chosen: an anchor index with position (0, 0), or anchor 0 with a position in
// work units.
struct TZeroPick {
  int Anchor = 0;
  int64_t X = 0, Y = 0;
  bool operator==(const TZeroPick&) const = default;
};

// The anchor's place in micrometres.
TSnapPoint ZeroAnchorPoint(int index, int64_t w, int64_t h);

// The click at (x, y) work units; with snap the nearest candidate within 15 pixels wins (a
// later one only when strictly nearer).
TZeroPick PickZeroPoint(int64_t x, int64_t y, bool snap, const TZeroSnapInput& in);

#pragma once
// The drawing of a vector layer: points in micrometres, y growing downwards, each with one type
// byte in the GDI+ path encoding, and the operations every vector layer uses on it.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

// Low three bits of a type byte: what the point is.
constexpr uint8_t kPathPointTypeStart = 0;   // first point of a figure
constexpr uint8_t kPathPointTypeLine = 1;    // end of a straight segment
constexpr uint8_t kPathPointTypeBezier = 3;  // one of three points of a cubic curve
constexpr uint8_t kPathPointTypeMask = 0x07;
// Flag bits over the low three.
constexpr uint8_t kPathPointTypeMarker = 0x20;
constexpr uint8_t kPathPointTypeCloseSubpath = 0x80;

struct TRectF {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TRectF&) const = default;
};

enum class TFillMode { Alternate, Winding };

// Points and types always have the same length.
struct TVecPath {
  std::vector<TPointF> points;
  std::vector<uint8_t> types;
  TFillMode fillMode = TFillMode::Alternate;
  bool operator==(const TVecPath&) const = default;
};

// The smallest rectangle holding every point, Bezier control points included; all zero for a
// path with no points.
TRectF GetVecPathBounds(const TVecPath& path);

// Moves the path so that its first point is (0, 0). The first point before the move goes to
// firstPoint when given. A first point within 0.0001 of the origin on both axes leaves the
// path as it is; a path with no points is left alone and firstPoint is not written.
void ShiftVecPathToOrigin(TVecPath& path, TPointF* firstPoint = nullptr);

// Maps every point about the path origin by one of the fixed matrices: 0 scale by (sx, sy),
// 1 (y, -x), 2 (-y, x), 3 (-x, -y), 4 (-x, y), 5 (x, -y). False, with the path unchanged, for
// any other kind. The layer's own checks (used, vector, not a repeat pass) and the refresh that
// follows a change belong to the caller.
bool TransformVecPath(TVecPath& path, float sx, float sy, int kind);

// The part of a layer's refresh after its path changed that concerns the path itself: moved to
// its origin and its bounds recomputed into bounds. The layer's position stays, so the top-left
// corner of the new bounds sits where the position says.
void NormalizeVecPath(TVecPath& path, TRectF& bounds);

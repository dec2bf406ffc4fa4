/*
 * Measures, moves and maps a drawing's points in place, leaving the type bytes untouched.
 * NormalizeVecPath shifts before it measures, so the bounds are relative to the first point.
 */
#include "document/vectors/vector_path.h"

#include <algorithm>
#include <cmath>

TRectF GetVecPathBounds(const TVecPath& path) {
  if (path.points.empty()) return {};
  float minX = path.points[0].x, maxX = minX;
  float minY = path.points[0].y, maxY = minY;
  for (const TPointF& p : path.points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void ShiftVecPathToOrigin(TVecPath& path, TPointF* firstPoint) {
  if (path.points.empty()) return;
  // Must be a copy: the loop turns points[0] into (0, 0), and a reference would then shift the
  // remaining points by nothing.
  const TPointF first = path.points[0];
  if (firstPoint) *firstPoint = first;
  if (std::fabs(first.x) <= 0.0001f && std::fabs(first.y) <= 0.0001f) return;
  for (TPointF& p : path.points) {
    p.x -= first.x;
    p.y -= first.y;
  }
}

// The first point stays where it is. For kind 1 with origin (100, 50), the point (130, 60) has
// offset (30, 10), which becomes (10, -30) and lands at (110, 20).
bool TransformVecPath(TVecPath& path, float sx, float sy, int kind) {
  if (kind < 0 || kind > 5) return false;
  const TPointF origin = path.points.empty() ? TPointF{} : path.points[0];
  for (TPointF& p : path.points) {
    const float x = p.x - origin.x, y = p.y - origin.y;
    float nx = x, ny = y;
    switch (kind) {
      case 0: nx = sx * x; ny = sy * y; break;
      case 1: nx = y; ny = -x; break;
      case 2: nx = -y; ny = x; break;
      case 3: nx = -x; ny = -y; break;
      case 4: nx = -x; break;
      case 5: ny = -y; break;
    }
    p = {nx + origin.x, ny + origin.y};
  }
  return true;
}

void NormalizeVecPath(TVecPath& path, TRectF& bounds) {
  ShiftVecPathToOrigin(path);
  bounds = GetVecPathBounds(path);
}

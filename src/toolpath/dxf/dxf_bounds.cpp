/*
 * Grows a box record by record. AddDxfBounds picks by kind: lines add their two ends, arcs also
 * the axis points found by AddArcBounds, and a polyline is cut into segments that go back through
 * AddDxfBounds one at a time, so a curved segment is measured like a separate arc. Extend does the
 * widening in every case and relies on the inverted box a new TDxfBounds starts with.
 */
#include "toolpath/dxf/dxf_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/math/arc_geometry.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The angle brought into [0, 2 pi).
double Wrap(double a) {
  // fmod keeps the sign of its argument, so a negative rest needs one more turn: -90 degrees
  // becomes 270.
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// An arc passes an axis point when its angle lies strictly inside the sweep from the start
// angle to the end angle in the arc's own direction.
void AddArcBounds(TDxfBounds& bounds, const TDxf& arc) {
  const int32_t start[2] = {arc.First[0], arc.First[1]};
  const int32_t end[2] = {arc.Last[0], arc.Last[1]};
  int32_t r = arc.Radius;
  int32_t centre[2];
  ArcCentreFromRadius(arc.Kind, start, end, r, centre);
  const double a0 = VecAngle2Pi(static_cast<double>(start[0]) - centre[0],
                                static_cast<double>(start[1]) - centre[1]);
  const double a1 =
      VecAngle2Pi(static_cast<double>(end[0]) - centre[0], static_cast<double>(end[1]) - centre[1]);
  const bool ccw = arc.Kind == DXF_ARC_CCW;
  // Measured along the arc's own direction, so crossing angle 0 needs no special case:
  // counter-clockwise from 350 to 10 degrees gives Wrap(-340) = 20, and the rightmost point at 0
  // lies 10 along it, inside.
  const double sweep = ccw ? Wrap(a1 - a0) : Wrap(a0 - a1);
  // The radius may be negative, which marks a large arc; the axis points need its magnitude.
  const int64_t ar = std::llabs(int64_t{r});
  const auto clampToInt = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -INT_MAX, INT_MAX));
  };
  const struct {
    double angle;
    int64_t dx, dy;
  } extremes[] = {{0, ar, 0},
                  {std::numbers::pi / 2, 0, ar},
                  {std::numbers::pi, -ar, 0},
                  {3 * std::numbers::pi / 2, 0, -ar}};
  for (const auto& e : extremes) {
    const double along = ccw ? Wrap(e.angle - a0) : Wrap(a0 - e.angle);
    // The ends are left out because the caller has already added them.
    if (along > 0 && along < sweep) {
      // Centre plus radius is summed in 64 bits, as it can pass the int32 range.
      bounds.Extend(clampToInt(centre[0] + e.dx), clampToInt(centre[1] + e.dy));
    }
  }
}

}  // namespace

void TDxfBounds::Extend(int32_t x, int32_t y) {
  MinX = std::min(MinX, x);
  MaxX = std::max(MaxX, x);
  MinY = std::min(MinY, y);
  MaxY = std::max(MaxY, y);
}

void TDxfBounds::Shift(int32_t dx, int32_t dy) {
  // An empty box holds INT_MAX limits, and adding to them would overflow.
  if (IsEmpty()) return;
  MinX += dx;
  MaxX += dx;
  MinY += dy;
  MaxY += dy;
}

void AddDxfBounds(TDxfBounds& bounds, const TDxf& record) {
  switch (record.Kind) {
    case DXF_CONNECT_RAPID:
    case DXF_LINE:
      bounds.Extend(record.First[0], record.First[1]);
      bounds.Extend(record.Last[0], record.Last[1]);
      return;
    case DXF_ARC_CW:
    case DXF_ARC_CCW:
      bounds.Extend(record.First[0], record.First[1]);
      bounds.Extend(record.Last[0], record.Last[1]);
      AddArcBounds(bounds, record);
      return;
    case DXF_POLYLINE:
      // Bezier and typed points hold no arcs: every point widens the bounds, handles too.
      if (record.Flags & (DXF_F_BEZIER | DXF_F_TYPED_POINTS)) {
        for (const TDxfVx& v : record.Vertices) bounds.Extend(v.X, v.Y);
        return;
      }
      // A lone vertex forms no segment, so the loop below would miss it.
      if (record.Vertices.size() == 1) bounds.Extend(record.Vertices[0].X, record.Vertices[0].Y);
      for (size_t i = 0; i + 1 < record.Vertices.size(); ++i) {
        AddDxfBounds(bounds, record.GetSegment(i));
      }
      return;
    default: return;
  }
}

/*
 * Resets, shifts and splits drawing records, reorders their list and builds ellipse curves,
 * changing coordinates and order but never the reversed flag, except that Init clears it.
 */
#include "document/drawing/dxf_records.h"

#include <cmath>
#include <algorithm>
#include <iterator>
#include <numbers>

void TDxf::Init(int32_t kind) {
  *this = TDxf{};
  Kind = kind;
}

int32_t TDxf::GetArcKind() const {
  if (!IsReversed()) return Kind;
  if (Kind == DXF_ARC_CW) return DXF_ARC_CCW;
  if (Kind == DXF_ARC_CCW) return DXF_ARC_CW;
  return Kind;
}

void TDxf::Shift(int32_t dx, int32_t dy) {
  First[0] += dx;
  First[1] += dy;
  Last[0] += dx;
  Last[1] += dy;
  // Vertices hold absolute positions, so they must move with the ends; radii and bulges don't
  // change.
  if (Kind != DXF_POLYLINE) return;
  for (TDxfVx& v : Vertices) {
    v.X += dx;
    v.Y += dy;
  }
}

TDxf TDxf::GetSegment(size_t i) const {
  TDxf s;
  const TDxfVx& a = Vertices[i];
  const TDxfVx& b = Vertices[i + 1];
  // The unset bulge, 1e10, is positive, so an arc without one counts as counter-clockwise.
  s.Kind = a.Radius == DXF_NO_RADIUS ? DXF_LINE : (a.Bulge < 0 ? DXF_ARC_CW : DXF_ARC_CCW);
  s.First = {a.X, a.Y};
  s.Last = {b.X, b.Y};
  s.Radius = a.Radius;
  // Flags stay 0: for a reversed polyline the caller must swap ends and arc direction itself.
  s.Colour = Colour;
  return s;
}

void MoveDxfEntity(std::vector<TDxf>& records, size_t from, size_t to) {
  if (from == to) return;
  const auto f = records.begin() + static_cast<std::ptrdiff_t>(from);
  const auto t = records.begin() + static_cast<std::ptrdiff_t>(to);
  // Moving 1 to 3 turns A B C D into A C D B; 3 to 1 gives A D B C.
  if (from < to)
    std::rotate(f, std::next(f), std::next(t));
  else
    std::rotate(t, f, std::next(f));
}

std::array<std::array<double, 2>, 16> CircleToBeziers(double cx, double cy, double a, double b) {
  const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8);
  return {{{cx, cy + b}, {cx + k * a, cy + b}, {cx + a, cy + k * b}, {cx + a, cy},
           {cx + a, cy}, {cx + a, cy - k * b}, {cx + k * a, cy - b}, {cx, cy - b},
           {cx, cy - b}, {cx - k * a, cy - b}, {cx - a, cy - k * b}, {cx - a, cy},
           {cx - a, cy}, {cx - a, cy + k * b}, {cx - k * a, cy + b}, {cx, cy + b}}};
}

/*
 * Turns a collected vertex list into one polyline record. The order matters: mirroring comes first
 * so that the closing vertex copies a mirrored point, and closing comes before the radii so that
 * the closing segment gets its arc too.
 */
#include "toolpath/dxf/dxf_polyline.h"

#include <cmath>
#include <numbers>
#include <utility>

int32_t BulgeRadius(const TDxfVx& from, const TDxfVx& to, double bulge) {
  const double b = std::fabs(bulge);
  if (bulge == DXF_NO_BULGE || b <= 1e-4) return DXF_NO_RADIUS;
  const double dx = static_cast<double>(to.X) - from.X, dy = static_cast<double>(to.Y) - from.Y;
  const double h = std::sqrt(dx * dx + dy * dy) / 2;
  // With h half the chord, a chord of 2000 and a bulge of 0.5 give 1000 * 1.25 / 1 = 1250 over
  // about 106 degrees. A bulge of 2 gives 1000 * 5 / 4 = 1250 as well, but over about 254 degrees,
  // so the result is -1250.
  double r = h * (b * b + 1) / (2 * b);
  r = std::trunc(r + 0.5);
  const double half = std::trunc(h);
  if (half > r) r = half;
  // A zero chord ends here with r = 0.
  if (!(r > 0) || r >= INT_MAX) return DXF_NO_RADIUS;
  int32_t radius = static_cast<int32_t>(r);
  // 4 atan(b) is the arc's sweep.
  if (4 * std::atan(b) * 180 / std::numbers::pi > 180) radius = -radius;
  return radius;
}

bool FinishPolyline(TDxfEntity& e, std::vector<TDxf>& records) {
  if (!e.HasList) return false;
  std::vector<TDxfVx>& v = e.Vertices;
  if (v.size() < 2) {
    v.clear();
    return false;
  }
  const bool spline = e.Type == TDxfType::Spline;
  if (e.MirrorX) {
    for (TDxfVx& p : v) {
      p.X = -p.X;
      // Mirroring reverses the turning direction, so the bulge changes sign.
      if (p.Bulge != DXF_NO_BULGE) p.Bulge = -p.Bulge;
    }
  }
  if (e.NBeziers == 0) {
    // A closed polyline whose last vertex already lies on its first needs no closing segment.
    if ((e.Flags & 1) && (v.back().X != v.front().X || v.back().Y != v.front().Y)) {
      TDxfVx closing = v.front();
      // A bulge belongs to the segment that starts at its vertex. The former last vertex keeps its
      // own for the closing segment, while the added one starts nothing.
      closing.Bulge = DXF_NO_BULGE;
      closing.Radius = DXF_NO_RADIUS;
      v.push_back(closing);
    }
    if (!spline) {
      for (size_t i = 0; i + 1 < v.size(); ++i) {
        v[i].Radius = BulgeRadius(v[i], v[i + 1], v[i].Bulge);
        // Keeps the pair consistent: a segment without a radius carries no bulge either.
        if (v[i].Radius == DXF_NO_RADIUS) v[i].Bulge = DXF_NO_BULGE;
      }
    }
  }
  TDxf r;
  r.Kind = DXF_POLYLINE;
  r.Flags = (spline ? DXF_F_FROM_SPLINE : 0) | (e.NBeziers > 0 ? DXF_F_BEZIER : 0);
  r.First = {v.front().X, v.front().Y};
  r.Last = {v.back().X, v.back().Y};
  r.Radius = DXF_NO_RADIUS;
  r.Colour = e.Colour < 0 ? 0 : e.Colour;
  // The ends are read above because the list is empty or unspecified after the move.
  r.Vertices = std::move(v);
  records.push_back(std::move(r));
  e.Vertices = {};
  return true;
}

#include "document/drawing/entity_path.h"

#include <cstddef>

namespace {

TPointF PathPoint(int32_t x, int32_t y) {
  return {static_cast<float>(x), -static_cast<float>(y)};
}

void Add(TVecPath& path, TPointF p, uint8_t type) {
  path.points.push_back(p);
  path.types.push_back(type);
}

// The walk of a typed polyline from its second vertex: a line vertex ends a straight segment,
// a curve vertex is the first of three that end a Bezier segment. False when they do not.
bool WriteTypedPoints(const std::vector<TDxfVx>& vx, TVecPath& path) {
  Add(path, PathPoint(vx[0].X, vx[0].Y), kPathPointTypeStart);
  for (size_t i = 1; i < vx.size();) {
    if (vx[i].Radius == DXF_VX_LINE) {
      Add(path, PathPoint(vx[i].X, vx[i].Y), kPathPointTypeLine);
      ++i;
    } else if (vx[i].Radius == DXF_VX_CURVE) {
      if (i + 2 >= vx.size() || vx[i + 1].Radius != DXF_VX_CURVE || vx[i + 2].Radius != DXF_VX_CURVE)
        return false;
      for (size_t k = i; k < i + 3; ++k)
        Add(path, PathPoint(vx[k].X, vx[k].Y), kPathPointTypeBezier);
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int WriteGCodeFromDxf(std::vector<TDxf>& records, TVecPath* vecPath, std::FILE*, bool byColour,
                      int* errIndex) {
  if (!vecPath) return 0;
  TVecPath& path = *vecPath;
  path = TVecPath{};
  int32_t lastColour = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const TDxf& r = records[i];
    if (byColour && r.Colour != lastColour) {
      lastColour = r.Colour;
      if (!path.types.empty()) path.types.back() |= kPathPointTypeMarker;
    }
    if (r.Kind == DXF_LINE) {
      Add(path, PathPoint(r.First[0], r.First[1]), kPathPointTypeStart);
      Add(path, PathPoint(r.Last[0], r.Last[1]), kPathPointTypeLine);
    } else if (r.Kind == DXF_POLYLINE && !r.Vertices.empty()) {
      if (!WriteTypedPoints(r.Vertices, path)) {
        if (errIndex) *errIndex = static_cast<int>(i);
        return DXF_ERR_TYPED_POINTS;
      }
    }
  }
  ShiftVecPathToOrigin(path);
  return 0;
}

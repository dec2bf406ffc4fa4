/*
 * Joins the vertices of all polylines into one point list, taking only X and Y, so bulges are
 * lost; on an error the points already appended stay.
 */
#include "toolpath/dxf/dxf_contour.h"

#include "toolpath/model/toolpath.h"

int DxfToContour(const std::vector<TDxf>& records, std::vector<Txy>& contour) {
  for (const TDxf& r : records) {
    if (r.Kind != DXF_POLYLINE) return GERR_POLYLINES;
    const auto add = [&contour](const TDxfVx& v) { contour.push_back({v.X, v.Y}); };
    if (r.IsReversed()) {
      for (auto v = r.Vertices.rbegin(); v != r.Vertices.rend(); ++v) add(*v);
    } else {
      for (const TDxfVx& v : r.Vertices) add(v);
    }
  }
  return GERR_NONE;
}

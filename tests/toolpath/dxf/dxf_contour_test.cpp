// A drawing's polylines as a contour: in their own direction first to last, reversed every
// vertex from the last to the first; anything else is refused.

#include "toolpath/dxf/dxf_contour.h"

#include <gtest/gtest.h>

#include "toolpath/model/toolpath.h"

namespace {

TDxf Polyline(std::vector<Txy> points, bool reversed) {
  TDxf r;
  r.Init(DXF_POLYLINE);
  for (const Txy& p : points) r.Vertices.push_back({p.x, p.y});
  r.First = {points.front().x, points.front().y};
  r.Last = {points.back().x, points.back().y};
  if (reversed) r.Flags |= DXF_F_REVERSED;
  return r;
}

TEST(DxfContour, AReversedPolylineGivesAllItsVerticesBackwards) {
  std::vector<TDxf> records;
  records.push_back(Polyline({{0, 0}, {10, 0}, {10, 10}}, false));
  records.push_back(Polyline({{12, 10}, {50, 10}, {100, 10}}, true));
  std::vector<Txy> contour;
  ASSERT_EQ(DxfToContour(records, contour), GERR_NONE);
  EXPECT_EQ(contour, (std::vector<Txy>{{0, 0}, {10, 0}, {10, 10}, {100, 10}, {50, 10}, {12, 10}}));
}

TEST(DxfContour, ARecordThatIsNoPolylineIsRefused) {
  std::vector<TDxf> records;
  records.push_back(Polyline({{0, 0}, {10, 0}}, false));
  TDxf line;
  line.Init(DXF_LINE);
  records.push_back(line);
  std::vector<Txy> contour;
  EXPECT_EQ(DxfToContour(records, contour), GERR_POLYLINES);
}

}  // namespace

// The drawing's bounds: lines by their ends, arcs also by the axis points they pass in their own
// direction, polylines by every segment.

#include "toolpath/dxf/dxf_bounds.h"

#include <gtest/gtest.h>

namespace {

// Each test here builds records by hand, hands them to AddDxfBounds and compares the accumulated
// box edge by edge. Record fills only kind, ends and radius; curves with vertices or flags get
// those set afterwards by the test. TDxfBounds starts empty and each added record can only widen
// it, so a test that wants the box of a single record needs a fresh one.
TDxf Record(int32_t kind, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
            int32_t radius = DXF_NO_RADIUS) {
  TDxf r;
  r.Init(kind);
  r.First = {x0, y0};
  r.Last = {x1, y1};
  r.Radius = radius;
  return r;
}

struct TBox {
  int32_t MinX, MinY, MaxX, MaxY;
};

void ExpectBox(const TDxfBounds& b, const TBox& e) {
  EXPECT_EQ(b.MinX, e.MinX);
  EXPECT_EQ(b.MinY, e.MinY);
  EXPECT_EQ(b.MaxX, e.MaxX);
  EXPECT_EQ(b.MaxY, e.MaxY);
}

TEST(DxfBounds, ArcsAddTheAxisPointsInsideTheirSweep) {
  constexpr int32_t r = 10000;
  const struct {
    const char* What;
    TDxf Arc;
    TBox Box;
  } cases[] = {
      {"a quarter from 0 to 90 degrees has its extremes at its ends",
       Record(DXF_ARC_CCW, r, 0, 0, r, r),
       {0, 0, r, r}},
      {"the upper half counter-clockwise passes 90 degrees",
       Record(DXF_ARC_CCW, r, 0, -r, 0, r),
       {-r, 0, r, r}},
      {"the same ends clockwise pass 270 degrees",
       Record(DXF_ARC_CW, r, 0, -r, 0, r),
       {-r, -r, r, 0}},
      {"270 degrees counter-clockwise (negative radius) pass 90 and 180",
       Record(DXF_ARC_CCW, r, 0, 0, -r, -r),
       {-r, -r, r, r}},
      {"a circle's lower half from the left passes 270 degrees",
       Record(DXF_ARC_CCW, 0, r, 2 * r, r, r),
       {0, 0, 2 * r, r}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Fresh bounds per case, as a box left from the case before would hide an arc that adds too
    // little.
    TDxfBounds b;
    AddDxfBounds(b, c.Arc);
    ExpectBox(b, c.Box);
    // Running it backwards changes nothing of where it lies.
    TDxf reversed = c.Arc;
    // The flag alone turns the arc round: First, Last and Kind stay as they were.
    reversed.Flags |= DXF_F_REVERSED;
    TDxfBounds rb;
    AddDxfBounds(rb, reversed);
    ExpectBox(rb, c.Box);
  }
}

TEST(DxfBounds, LinesConnectorsAndPolylineSegmentsWidenTheBounds) {
  TDxfBounds b;
  EXPECT_TRUE(b.IsEmpty());
  AddDxfBounds(b, Record(DXF_LINE, 5, -7, 3, 9));
  ExpectBox(b, {3, -7, 5, 9});
  // The bounds carry on from the line above: only x -1 lies outside them, so MinX alone moves,
  // from 3 to -1. Rapid connectors count like drawn lines.
  AddDxfBounds(b, Record(DXF_CONNECT_RAPID, 0, 0, -1, 2));
  ExpectBox(b, {-1, -7, 5, 9});

  // A bulged half circle from (0, 0) to (20000, 0), counter-clockwise: it dips to y -10000.
  TDxf poly = Record(DXF_POLYLINE, 0, 0, 20000, 10000);
  poly.Vertices = {{0, 0, 10000, 0, 1.0},
                   {20000, 0, DXF_NO_RADIUS, 0, DXF_NO_BULGE},
                   {20000, 10000, DXF_NO_RADIUS, 0, DXF_NO_BULGE}};
  TDxfBounds p;
  AddDxfBounds(p, poly);
  ExpectBox(p, {0, -10000, 20000, 10000});
}

TEST(DxfBounds, BezierPointsWidenTheBoundsHandlesIncluded) {
  TDxf curve = Record(DXF_POLYLINE, 0, 0, 30, 0);
  curve.Flags = DXF_F_BEZIER;
  // The curve itself only reaches about y 11.5 and -11.5; the expected 40 and -40 come from its
  // two handles.
  curve.Vertices = {{0, 0}, {10, 40}, {20, -40}, {30, 0}};
  TDxfBounds b;
  AddDxfBounds(b, curve);
  ExpectBox(b, {0, -40, 30, 40});
}

}  // namespace

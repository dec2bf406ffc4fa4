// Polylines from a DXF drawing: LWPOLYLINE and POLYLINE with VERTEXes, closing, bulges as arc
// radii, and entities drawn seen from below mirrored back.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "toolpath/dxf/dxf_polyline.h"
#include "toolpath/dxf/dxf_test_env.h"
#include "toolpath/model/toolpath.h"

namespace {

using DxfPolyline = TDxfReadTest;

// Polyline entities are written as group pairs, read through the whole DXF reader and checked as
// the records that come out. The vertex-by-vertex results rest on BulgeRadius, which turns a bulge
// and its chord into a signed radius, and on GetSegment, which turns a vertex and the next one
// into a line or arc record. Colour counts land in the global gLayers, error text in Detail. This
// helper gives a chord of 20 mm, so that the radii are easy to work out from the bulge alone.
TDxfPairs TwoVertexLwPolyline(const std::string& bulge) {
  return {{0, "LWPOLYLINE"}, {8, "0"},    {90, "2"}, {70, "0"}, {10, "0"},
          {20, "0"},         {42, bulge}, {10, "20"}, {20, "0"}};
}

TEST_F(DxfPolyline, AClosedLwPolylineEndsOnItsFirstVertex) {
  ASSERT_EQ(0, Read(DxfEntities({{0, "LWPOLYLINE"}, {62, "2"}, {90, "3"}, {70, "1"}, {43, "0"},
                                 {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"},
                                 {20, "5"}})));
  ASSERT_EQ(1u, Records.size());
  const TDxf& r = Records[0];
  EXPECT_EQ(DXF_POLYLINE, r.Kind);
  EXPECT_EQ(0, r.Flags);
  EXPECT_EQ(2, r.Colour);
  // Three vertices in the file become four: closing repeats the first one at the end, so First and
  // Last agree.
  ASSERT_EQ(4u, r.Vertices.size());
  const std::array<int32_t, 2> points[] = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(points[i][0], r.Vertices[i].X);
    EXPECT_EQ(points[i][1], r.Vertices[i].Y);
    EXPECT_EQ(DXF_NO_RADIUS, r.Vertices[i].Radius);
  }
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), r.First);
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), r.Last);
  EXPECT_EQ(1, gLayers->ColourUse[2]);
}

TEST_F(DxfPolyline, BulgesBecomeArcRadiiOverTheirChord) {
  struct Case {
    const char* Bulge;
    int32_t Radius;
    int32_t SegmentKind;
  };
  // The radius is chord * (1 + b * b) / (4 * |b|): for 0.5 that is 20000 * 1.25 / 2 = 12500, and
  // for 2 it is 20000 * 5 / 8 = 12500, negative because the arc is more than a half circle. The
  // bulge's sign gives the direction, not the radius's sign. Bulges up to 0.0001 either way count
  // as straight.
  const Case cases[] = {
      {"1", 10000, DXF_ARC_CCW},     {"0.5", 12500, DXF_ARC_CCW},
      {"2", -12500, DXF_ARC_CCW},    {"-1", 10000, DXF_ARC_CW},
      {"-0.5", 12500, DXF_ARC_CW},   {"0.00005", DXF_NO_RADIUS, DXF_LINE},
      {"0", DXF_NO_RADIUS, DXF_LINE}, {"-0.0001", DXF_NO_RADIUS, DXF_LINE},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, Read(DxfEntities(TwoVertexLwPolyline(c.Bulge)))) << c.Bulge;
    ASSERT_EQ(1u, Records.size());
    ASSERT_EQ(2u, Records[0].Vertices.size());
    EXPECT_EQ(c.Radius, Records[0].Vertices[0].Radius) << c.Bulge;
    const TDxf segment = Records[0].GetSegment(0);
    EXPECT_EQ(c.SegmentKind, segment.Kind) << c.Bulge;
    if (c.Radius == DXF_NO_RADIUS) {
      // A bulge too small for an arc is cleared along with the radius, so the two fields never
      // disagree about the segment.
      EXPECT_EQ(DXF_NO_BULGE, Records[0].Vertices[0].Bulge);
    }
  }
}

TEST_F(DxfPolyline, ARadiusIsNeverBelowHalfTheChord) {
  // Both vertices start at the origin, so b.X alone is the chord.
  TDxfVx a, b;
  b.X = 20001;
  // Rounded down to 10000, the arc would be too small to reach both ends of a 20001 chord.
  EXPECT_EQ(10001, BulgeRadius(a, b, 1));  // 10000.5 rounds up
  b.X = 3;
  EXPECT_EQ(2, BulgeRadius(a, b, 1));
  EXPECT_EQ(DXF_NO_RADIUS, BulgeRadius(a, a, 1));  // no chord
  b.X = 2000000000;
  // About 2000000000 / 0.0008 = 2.5e12 micrometres.
  EXPECT_EQ(DXF_NO_RADIUS, BulgeRadius(a, b, 0.0002));  // beyond the int32 range: straight
}

TEST_F(DxfPolyline, TheVertexCountMustMatchGroup90) {
  TDxfPairs p = TwoVertexLwPolyline("0");
  // Index 2 is the group 90 pair; two vertices follow it.
  p[2].second = "3";
  EXPECT_EQ(GERR_NUMBER, Read(DxfEntities(p)));
  EXPECT_EQ("90", Detail());
  // Clears the detail of the failure above, so that the next check sees only its own.
  SetGErrLine(nullptr);
  EXPECT_EQ(GERR_NO_PARAM,
            Read(DxfEntities({{0, "LWPOLYLINE"}, {90, "1"}, {10, "0"}, {20, "0"}, {10, "1"}})));
  EXPECT_EQ("20", Detail());
}

TEST_F(DxfPolyline, APolylineTakesItsVertexesUpToSeqendInItsOwnColour) {
  const TDxfPairs pairs{
      {0, "POLYLINE"}, {62, "4"},  {66, "1"},       {10, "0"},     {20, "0"},  {30, "0"},
      {70, "1"},       {0, "VERTEX"}, {62, "6"},    {10, "0"},     {20, "0"},  {42, "1"},
      {0, "VERTEX"},   {10, "20"}, {20, "0"},       {70, "0"},     {0, "VERTEX"}, {10, "99"},
      {20, "99"},      {70, "16"}, {0, "VERTEX"},   {10, "20"},    {20, "10"}, {0, "SEQEND"}};
  ASSERT_EQ(0, Read(DxfEntities(pairs)));
  ASSERT_EQ(1u, Records.size());
  const TDxf& r = Records[0];
  // The polyline's own 62 wins over the 62 of its first VERTEX, and only the former is counted in
  // ColourUse.
  EXPECT_EQ(4, r.Colour);
  // The frame point (70 = 16) is not part of the curve; the closed polyline comes back.
  ASSERT_EQ(4u, r.Vertices.size());
  EXPECT_EQ(10000, r.Vertices[0].Radius);
  EXPECT_EQ(20000, r.Vertices[1].X);
  EXPECT_EQ(0, r.Vertices[1].Y);
  EXPECT_EQ(20000, r.Vertices[2].X);
  EXPECT_EQ(10000, r.Vertices[2].Y);
  EXPECT_EQ(0, r.Vertices[3].X);
  EXPECT_EQ(1, gLayers->ColourUse[4]);
  EXPECT_EQ(0, gLayers->ColourUse[6]);
}

TEST_F(DxfPolyline, APolylineWithoutSeqendOrWithOneVertexMakesNothing) {
  // The LINE arrives before any SEQEND, so the two vertices gathered so far are dropped and the
  // line is read as usual.
  ASSERT_EQ(0, Read(DxfEntities({{0, "POLYLINE"}, {0, "VERTEX"}, {10, "0"}, {20, "0"},
                                 {0, "VERTEX"}, {10, "1"}, {20, "0"}, {0, "LINE"}, {10, "0"},
                                 {20, "0"}, {11, "5"}, {21, "0"}})));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(DXF_LINE, Records[0].Kind);
  ASSERT_EQ(0, Read(DxfEntities(
                   {{0, "POLYLINE"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}})));
  EXPECT_TRUE(Records.empty());
  // A VERTEX outside a POLYLINE is passed over without an error.
  ASSERT_EQ(0, Read(DxfEntities({{0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}})));
  EXPECT_TRUE(Records.empty());
  // Inside a POLYLINE a VERTEX without its group 10 is an error, unlike the cases above.
  EXPECT_EQ(GERR_NO_PARAM,
            Read(DxfEntities({{0, "POLYLINE"}, {0, "VERTEX"}, {20, "0"}, {0, "SEQEND"}})));
}

TEST_F(DxfPolyline, EntitiesSeenFromBelowAreMirroredBack) {
  // Groups 210, 220 and 230 are the extrusion direction; (0, 0, -1) means that the entity's x runs
  // the other way from the drawing's.
  const TDxfPairs below{{210, "0"}, {220, "0"}, {230, "-1"}};
  TDxfPairs pairs{{0, "LWPOLYLINE"}, {90, "2"}, {10, "1"}, {20, "2"}, {42, "1"}, {10, "3"}, {20, "2"}};
  // The direction comes after the coordinates in each entity, so mirroring has to wait until the
  // entity is complete.
  pairs.insert(pairs.end(), below.begin(), below.end());
  const TDxfPairs circle{{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}};
  pairs.insert(pairs.end(), circle.begin(), circle.end());
  pairs.insert(pairs.end(), below.begin(), below.end());
  const TDxfPairs arc{{0, "ARC"}, {10, "5"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}};
  pairs.insert(pairs.end(), arc.begin(), arc.end());
  pairs.insert(pairs.end(), below.begin(), below.end());
  const TDxfPairs line{{0, "LINE"}, {10, "1"}, {20, "0"}, {11, "2"}, {21, "0"}};
  pairs.insert(pairs.end(), line.begin(), line.end());
  pairs.insert(pairs.end(), below.begin(), below.end());
  ASSERT_EQ(0, Read(DxfEntities(pairs)));
  // One polyline, two circle halves, one arc and one line.
  ASSERT_EQ(5u, Records.size());
  const TDxf& poly = Records[0];
  ASSERT_EQ(2u, poly.Vertices.size());
  EXPECT_EQ(-1000, poly.Vertices[0].X);
  EXPECT_EQ(-3000, poly.Vertices[1].X);
  EXPECT_EQ(-1, poly.Vertices[0].Bulge);  // the arc turns the other way
  EXPECT_EQ(DXF_ARC_CW, poly.GetSegment(0).Kind);
  // The centre (5, 2) moves to (-5, 2). The halves still start at the rightmost point, now x -4.
  EXPECT_EQ((std::array<int32_t, 2>{-4000, 2000}), Records[1].First);
  EXPECT_EQ((std::array<int32_t, 2>{-6000, 2000}), Records[1].Last);
  // The quarter from 0 to 90 degrees seen from below: from (-5, 1) round to (-6, 0).
  EXPECT_EQ(DXF_ARC_CCW, Records[3].Kind);
  // Mirroring turns 0 degrees into 180 and leaves 90 in place. To stay counter-clockwise the ends
  // are swapped, so the arc runs from 90 to 180 degrees.
  EXPECT_EQ((std::array<int32_t, 2>{-5000, 1000}), Records[3].First);
  EXPECT_EQ((std::array<int32_t, 2>{-6000, 0}), Records[3].Last);
  EXPECT_EQ(1000, Records[3].Radius);
  // A line's points are the drawing's own.
  EXPECT_EQ((std::array<int32_t, 2>{1000, 0}), Records[4].First);
}

}  // namespace

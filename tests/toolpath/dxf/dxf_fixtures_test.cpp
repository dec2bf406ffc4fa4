// Drawings written by other programs (tests/data/dxf, made by make_fixtures.py there with
// ezdxf and potrace): R12 and 2018 files, CR LF and LF, read into the records worked out from
// what each file holds.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/file_contents.h"
#include "support/test_data.h"
#include "toolpath/dxf/dxf_test_env.h"

namespace {

using DxfFixture = TDxfReadTest;

std::vector<std::array<int32_t, 3>> Points(const TDxf& r) {
  std::vector<std::array<int32_t, 3>> p;
  for (const TDxfVx& v : r.Vertices) p.push_back({v.X, v.Y, v.Radius});
  return p;
}

constexpr int32_t kNone = DXF_NO_RADIUS;

TEST_F(DxfFixture, AnR12DrawingWithBulgedPolylinesInCrLf) {
  const std::string text = ReadText(TestDataPath("dxf/r12_polylines_crlf.dxf"));
  ASSERT_NE(std::string::npos, text.find("\r\n"));
  ASSERT_EQ(0, Read(text));
  ASSERT_EQ(3u, Records.size());
  // The square with its top side bulging out as a half circle of radius 10, closed.
  EXPECT_EQ(DXF_POLYLINE, Records[0].Kind);
  EXPECT_EQ(3, Records[0].Colour);
  EXPECT_EQ((std::vector<std::array<int32_t, 3>>{{0, 0, kNone},
                                                 {20000, 0, kNone},
                                                 {20000, 20000, 10000},
                                                 {0, 20000, kNone},
                                                 {0, 0, kNone}}),
            Points(Records[0]));
  EXPECT_EQ(DXF_ARC_CCW, Records[0].GetSegment(2).Kind);
  // Bulge -0.5 over 20 mm: clockwise, radius 12.5 mm.
  EXPECT_EQ((std::vector<std::array<int32_t, 3>>{{30000, 0, 12500}, {50000, 0, kNone}}),
            Points(Records[1]));
  EXPECT_EQ(DXF_ARC_CW, Records[1].GetSegment(0).Kind);
  EXPECT_EQ(0, Records[1].Colour);
  EXPECT_EQ(DXF_LINE, Records[2].Kind);
  EXPECT_EQ((std::array<int32_t, 2>{0, -10000}), Records[2].First);
  EXPECT_EQ((std::array<int32_t, 2>{50000, -10000}), Records[2].Last);
  EXPECT_EQ(1, Records[2].Colour);
  EXPECT_TRUE(Report.Skipped.empty());
  EXPECT_EQ(3, gLayers->NColours);
}

TEST_F(DxfFixture, A2018DrawingWithEverySection) {
  ASSERT_EQ(0, Read(ReadText(TestDataPath("dxf/r2018_drawing.dxf"))));
  EXPECT_EQ(4, Report.InsUnits);  // millimetres
  ASSERT_EQ(6u, Records.size());
  // Bulge 0.5 over 20 mm gives 12.5 mm; bulge -2 over 10 mm gives -6.25 mm, clockwise.
  EXPECT_EQ((std::vector<std::array<int32_t, 3>>{{0, 0, 12500},
                                                 {20000, 0, kNone},
                                                 {20000, 10000, -6250},
                                                 {10000, 10000, kNone},
                                                 {0, 0, kNone}}),
            Points(Records[0]));
  EXPECT_EQ(5, Records[0].Colour);
  EXPECT_EQ(DXF_ARC_CW, Records[0].GetSegment(2).Kind);
  // The circle's two halves.
  EXPECT_EQ((std::array<int32_t, 2>{45000, 5000}), Records[1].First);
  EXPECT_EQ((std::array<int32_t, 2>{35000, 5000}), Records[1].Last);
  EXPECT_EQ((std::array<int32_t, 2>{45000, 5000}), Records[2].Last);
  EXPECT_EQ(5000, Records[2].Radius);
  // The quarter arc.
  EXPECT_EQ(DXF_ARC_CCW, Records[3].Kind);
  EXPECT_EQ((std::array<int32_t, 2>{70000, 0}), Records[3].First);
  EXPECT_EQ((std::array<int32_t, 2>{60000, 10000}), Records[3].Last);
  EXPECT_EQ(10000, Records[3].Radius);
  EXPECT_EQ(2, Records[3].Colour);
  // The clamped cubic spline: one Bezier segment on its control points.
  EXPECT_EQ(DXF_F_FROM_SPLINE | DXF_F_BEZIER, Records[4].Flags);
  EXPECT_EQ((std::vector<std::array<int32_t, 3>>{{0, 20000, kNone},
                                                 {10000, 30000, kNone},
                                                 {20000, 30000, kNone},
                                                 {30000, 20000, kNone}}),
            Points(Records[4]));
  // The ellipse about (100, 50), its major axis 20 mm up, half as wide.
  const TDxf& e = Records[5];
  EXPECT_EQ(DXF_F_BEZIER, e.Flags);
  ASSERT_EQ(16u, e.Vertices.size());
  int32_t x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
  for (const TDxfVx& v : e.Vertices) {
    x0 = std::min(x0, v.X);
    x1 = std::max(x1, v.X);
    y0 = std::min(y0, v.Y);
    y1 = std::max(y1, v.Y);
  }
  EXPECT_EQ((std::array<int32_t, 4>{90000, 110000, 30000, 70000}),
            (std::array<int32_t, 4>{x0, x1, y0, y1}));
  EXPECT_EQ(3, gLayers->NColours);
  EXPECT_EQ(3, gLayers->ColourUse[0]);
}

TEST_F(DxfFixture, WhatCannotBeCutIsNamedWithItsCount) {
  const std::string text = ReadText(TestDataPath("dxf/skipped_entities_crlf.dxf"));
  ASSERT_NE(std::string::npos, text.find("\r\n"));
  ASSERT_EQ(0, Read(text));
  // Only the model space line is read; the elliptical arc is never cut as a whole ellipse.
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(DXF_LINE, Records[0].Kind);
  EXPECT_EQ((std::array<int32_t, 2>{30000, 0}), Records[0].Last);
  const std::vector<std::pair<std::string, int>> skipped{
      {"INSERT", 2},        {"TEXT", 1},          {"HATCH", 1},
      {"ELLIPSE (arc)", 1}, {"SPLINE (fit points)", 1},
      {"SPLINE (rational)", 1}, {"LINE (paper space)", 1}};
  EXPECT_EQ(skipped, Report.Skipped);
}

TEST_F(DxfFixture, ATracedRingIsTwoClosedPolylinesOfArcs) {
  ASSERT_EQ(0, Read(ReadText(TestDataPath("dxf/traced_ring.dxf"))));
  ASSERT_EQ(2u, Records.size());
  // The ring's outer edge lies 28 pixels (drawing units) from its centre (32, 32), its inner
  // edge 14; the traced corners stay within 0.4 of them, the arcs between bend alike.
  const double radii[] = {28000, 14000};
  for (size_t k = 0; k < 2; ++k) {
    const TDxf& r = Records[k];
    EXPECT_EQ(DXF_POLYLINE, r.Kind);
    EXPECT_EQ(r.First, r.Last);
    int arcs = 0;
    for (const TDxfVx& v : r.Vertices) {
      EXPECT_NEAR(radii[k], std::hypot(v.X - 32000.0, v.Y - 32000.0), 400);
      if (v.Radius == DXF_NO_RADIUS) continue;
      ++arcs;
      EXPECT_GT(std::abs(v.Radius), radii[k] * 0.5);
    }
    EXPECT_GT(arcs, 0);
  }
  EXPECT_EQ(21u, Records[0].Vertices.size());
  EXPECT_EQ(17u, Records[1].Vertices.size());
}

}  // namespace

// SPLINE entities: exact Bezier segments, sampled points, clamped, unclamped and closed knot
// vectors, jumps, and the checks of their counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/test_data.h"
#include "toolpath/dxf/dxf_spline.h"
#include "toolpath/dxf/dxf_test_env.h"
#include "toolpath/model/toolpath.h"

namespace {

using DxfSpline = TDxfReadTest;

// A SPLINE's pairs: degree, knots, control points (x, y).
TDxfPairs SplinePairs(int degree, const std::vector<double>& knots,
                      const std::vector<std::array<double, 2>>& points) {
  auto text = [](double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", v);
    return std::string(b);
  };
  TDxfPairs p{{0, "SPLINE"}, {100, "AcDbSpline"}, {70, "8"}, {71, std::to_string(degree)},
              {72, std::to_string(knots.size())}, {73, std::to_string(points.size())}, {74, "0"}};
  for (double k : knots) p.push_back({40, text(k)});
  for (const auto& q : points) {
    p.push_back({10, text(q[0])});
    p.push_back({20, text(q[1])});
    p.push_back({30, "0"});
  }
  return p;
}

const std::vector<std::array<double, 2>> kArch{{0, 0}, {1, 2}, {3, 2}, {4, 0}};

// Every vertex lies within the box of the control points (micrometres, one of rounding).
void ExpectInsideHull(const TDxf& r, const std::vector<std::array<double, 2>>& points) {
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  for (const auto& q : points) {
    x0 = std::min(x0, q[0] * 1000);
    x1 = std::max(x1, q[0] * 1000);
    y0 = std::min(y0, q[1] * 1000);
    y1 = std::max(y1, q[1] * 1000);
  }
  for (const TDxfVx& v : r.Vertices) {
    EXPECT_GE(v.X, x0 - 1);
    EXPECT_LE(v.X, x1 + 1);
    EXPECT_GE(v.Y, y0 - 1);
    EXPECT_LE(v.Y, y1 + 1);
  }
}

TEST_F(DxfSpline, AClampedCubicIsOneBezierSegmentOnItsControlPoints) {
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {0, 0, 0, 0, 1, 1, 1, 1}, kArch))));
  ASSERT_EQ(1u, Records.size());
  const TDxf& r = Records[0];
  EXPECT_EQ(DXF_POLYLINE, r.Kind);
  EXPECT_EQ(DXF_F_FROM_SPLINE | DXF_F_BEZIER, r.Flags);
  ASSERT_EQ(4u, r.Vertices.size());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int32_t>(kArch[i][0] * 1000), r.Vertices[i].X);
    EXPECT_EQ(static_cast<int32_t>(kArch[i][1] * 1000), r.Vertices[i].Y);
  }
  EXPECT_EQ(1, gLayers->ColourUse[0]);
}

TEST_F(DxfSpline, WithoutBezierMovesTheSplineIsSampledAndStraightRunsMerge) {
  Settings.UseG5 = false;
  Settings.StepX = Settings.StepY = 10;
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {0, 0, 0, 0, 1, 1, 1, 1},
                                            {{0, 0}, {1, 0}, {2, 0}, {3, 0}}))));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(DXF_F_FROM_SPLINE, Records[0].Flags);
  ASSERT_EQ(2u, Records[0].Vertices.size());
  EXPECT_EQ(0, Records[0].Vertices[0].X);
  EXPECT_EQ(3000, Records[0].Vertices[1].X);
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {0, 0, 0, 0, 1, 1, 1, 1}, kArch))));
  ASSERT_EQ(1u, Records.size());
  const TDxf& r = Records[0];
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), r.First);
  EXPECT_EQ((std::array<int32_t, 2>{4000, 0}), r.Last);
  EXPECT_GT(r.Vertices.size(), 10u);
  EXPECT_LT(r.Vertices.size(), 400u);  // chords of 10 micrometres would be about 500
  // The top of the arch is (2, 1.5); the chords stay within half a step of the curve.
  int32_t top = 0;
  for (const TDxfVx& v : r.Vertices) top = std::max(top, v.Y);
  EXPECT_LE(top, 1500);
  EXPECT_GE(top, 1495);
  for (const TDxfVx& v : r.Vertices) EXPECT_EQ(DXF_NO_RADIUS, v.Radius);
}

TEST_F(DxfSpline, UnclampedAndClosedSplinesRunOverTheirOwnRange) {
  const std::vector<std::array<double, 2>> points{{0, 0}, {2, 4}, {4, 0}, {6, 4}, {8, 0}, {10, 4}};
  const std::vector<double> uniform{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (bool g5 : {true, false}) {
    Settings.UseG5 = g5;
    ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, uniform, points))));
    ASSERT_EQ(1u, Records.size());
    ExpectInsideHull(Records[0], points);
    // A uniform cubic starts at (P0 + 4 P1 + P2) / 6.
    EXPECT_EQ(2000, Records[0].First[0]);
    EXPECT_EQ(2667, Records[0].First[1]);
    if (g5) {
      EXPECT_EQ(12u, Records[0].Vertices.size());  // three spans
      for (size_t i = 4; i < 12; i += 4) {
        EXPECT_EQ(Records[0].Vertices[i - 1].X, Records[0].Vertices[i].X);
        EXPECT_EQ(Records[0].Vertices[i - 1].Y, Records[0].Vertices[i].Y);
      }
    }
  }
  // Closed: the first three control points come again at the end.
  const std::vector<std::array<double, 2>> ring{{0, 0}, {4, 0}, {4, 4}, {0, 4},
                                                {0, 0}, {4, 0}, {4, 4}};
  const std::vector<double> knots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (bool g5 : {true, false}) {
    Settings.UseG5 = g5;
    ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, knots, ring))));
    ASSERT_EQ(1u, Records.size());
    ExpectInsideHull(Records[0], ring);
    EXPECT_EQ(Records[0].First, Records[0].Last);
  }
}

TEST_F(DxfSpline, ACurveThatJumpsIsSampledInBoundedTime) {
  Settings.UseG5 = false;
  // Knot 1 four times over in a cubic: the curve leaps from (3, 0) to (10, 10).
  const std::vector<std::array<double, 2>> points{{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                                  {10, 10}, {11, 10}, {12, 10}, {13, 10}};
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, points))));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), Records[0].First);
  EXPECT_EQ((std::array<int32_t, 2>{13000, 10000}), Records[0].Last);
  EXPECT_LT(Records[0].Vertices.size(), 100u);
  // Degree 1 with a doubled knot: a jump between two straight pieces.
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(1, {0, 0, 1, 1, 2, 2}, {{0, 0}, {1, 0}, {5, 5}, {6, 5}}))));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ((std::array<int32_t, 2>{6000, 5000}), Records[0].Last);
}

// Two drawings of under 3 KB whose splines run thousands of units nearly straight, read in
// inches on a 1 micrometre step: the chords are halved only where the curve leaves the line of
// the last chord, so the points evaluated stay a small multiple of the points kept rather than
// the length over the step (tens of millions, the whole budget). The first file's second spline
// has a knot count that is no number.
TEST_F(DxfSpline, LongNearlyStraightSplinesCostPointsInProportionToTheirVertices) {
  Settings.UseG5 = false;
  Settings.Inches = true;
  Settings.StepX = Settings.StepY = 1;
  ASSERT_EQ(GERR_NUMBER, Read(ReadText(TestDataPath("dxf/fuzzed_spline_slow.dxf"))));
  EXPECT_LT(Report.SplinePoints, 200000);
  ASSERT_EQ(0, Read(ReadText(TestDataPath("dxf/fuzzed_spline_slow_2.dxf"))));
  ASSERT_EQ(2u, Records.size());
  size_t vertices = 0;
  for (const TDxf& r : Records) vertices += r.Vertices.size();
  EXPECT_GT(vertices, 1000u);
  EXPECT_LT(Report.SplinePoints, static_cast<int64_t>(32 * vertices));
}

TEST_F(DxfSpline, SplinesWithoutACurveMakeNoRecord) {
  // Three control points for a cubic, or a range of no length.
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {0, 0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}, {2, 0}}))));
  EXPECT_TRUE(Records.empty());
  ASSERT_EQ(0, Read(DxfEntities(SplinePairs(3, {1, 1, 1, 1, 1, 1, 1, 1}, kArch))));
  EXPECT_TRUE(Records.empty());
}

TEST_F(DxfSpline, CountsAndKnotsAreChecked) {
  struct Case {
    TDxfPairs Pairs;
    int Code;
    std::string Detail;
  };
  auto edit = [](TDxfPairs p, size_t at, const std::string& value) {
    p[at].second = value;
    return p;
  };
  const TDxfPairs good = SplinePairs(3, {0, 0, 0, 0, 1, 1, 1, 1}, kArch);
  TDxfPairs twice = good;
  twice.insert(twice.begin() + 16, {10, "5"});  // after the first point's 10, 20, 30
  TDxfPairs noDegree = good;
  noDegree.erase(noDegree.begin() + 3);
  TDxfPairs noControlCount = good;
  noControlCount.erase(noControlCount.begin() + 5);
  TDxfPairs secondKnots = good;
  secondKnots.insert(secondKnots.begin() + 5, {72, "8"});
  TDxfPairs extraKnot = good;
  extraKnot.insert(extraKnot.begin() + 15, {40, "1"});
  TDxfPairs extraPoint = good;
  extraPoint.push_back({10, "9"});
  TDxfPairs fewKnots = good;
  fewKnots.erase(fewKnots.begin() + 14);
  fewKnots[4].second = "7";
  const Case cases[] = {
      {SplinePairs(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kArch), GERR_NUMBER, "72"},
      {SplinePairs(3, {0, 0, 0, 0, 1, 0.5, 1, 1}, kArch), GERR_NUMBER, "72"},
      {edit(good, 3, "6"), GERR_RANGE, "71"},
      {noDegree, GERR_NO_PARAM, "71"},
      {noControlCount, GERR_COMMAND, "73"},
      {secondKnots, GERR_COMMAND, "72"},
      {extraKnot, GERR_COMMAND, "72"},
      {extraPoint, GERR_COMMAND, "73"},
      {twice, GERR_FORMAT2, "10"},
      {edit(good, 5, "5"), GERR_NUMBER, "73"},
      {fewKnots, GERR_NUMBER, "72"},
  };
  for (const Case& c : cases) {
    SetGErrLine(nullptr);
    EXPECT_EQ(c.Code, Read(DxfEntities(c.Pairs))) << DxfEntities(c.Pairs);
    EXPECT_EQ(c.Detail, Detail()) << DxfEntities(c.Pairs);
  }
  // Counts of 0 are the spline's missing knots or control points.
  for (size_t at : {4, 5}) {
    TDxfPairs none = good;
    none[at].second = "0";
    none.erase(std::remove_if(none.begin(), none.end(),
                              [at](const auto& p) {
                                return at == 4 ? p.first == 40 : p.first == 10 || p.first == 20;
                              }),
               none.end());
    SetGErrLine(nullptr);
    EXPECT_EQ(GERR_NO_PARAM, Read(DxfEntities(none)));
    EXPECT_EQ(at == 4 ? "72" : "73", Detail());
  }
  SetGErrLine(nullptr);
  Settings.ContourMode = true;
  EXPECT_EQ(GERR_POLYLINES, Read(DxfEntities(good)));
  EXPECT_EQ("SPLINE", Detail());
}

TEST_F(DxfSpline, DeBoorMatchesTheBezierFormOfAClampedCubic) {
  std::vector<TDxfPoint> p{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
  const std::vector<double> u{0, 0, 0, 0, 1, 1, 1, 1};
  const TSplinePoint mid = DeBoorPoint({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, u, 3, 0.5, 3);
  EXPECT_DOUBLE_EQ(2, mid.x);
  EXPECT_DOUBLE_EQ(1.5, mid.y);
  int64_t budget = 1000000;
  const std::vector<TDxfPoint> line =
      SampleSpline({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, u, 3, 0.001, budget);
  ASSERT_EQ(2u, line.size());
  EXPECT_DOUBLE_EQ(3, line[1][0]);
  // 3 mm of straight curve: not halved into chords under a micrometre, a few points in all.
  EXPECT_GT(budget, 1000000 - 100);
  EXPECT_LT(budget, 1000000);
  // With the budget spent the curve is its ends and the middle.
  budget = 0;
  const std::vector<TDxfPoint> coarse = SampleSpline(p, u, 3, 0.001, budget);
  ASSERT_EQ(3u, coarse.size());
  EXPECT_DOUBLE_EQ(4, coarse[2][0]);
}

}  // namespace

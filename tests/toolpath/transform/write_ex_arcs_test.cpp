// Every transform of a program with arcs, in each of the three planes, by centre or by radius,
// written the ways programs are written (planes set once, modal motions, centre words carried
// over from earlier lines, increments), writes a file the reader takes back to the transformed
// toolpath: each line ends where the transform takes the original line's end, and each arc turns
// the same way about the centre the transform takes the original centre to.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/math/arc_geometry.h"
#include "toolpath/model/tp_read_fixture.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"

namespace {

// A line as the reader left it: where it ends and, for an arc, its centre and the axis it turns
// about counter-clockwise (a unit vector along X, Y or Z, signed).
struct TLineShape {
  int Motion = -1;
  double End[3] = {};
  bool Arc = false;
  double Centre[3] = {};
  double Axis[3] = {};
};

const TGWords& WordsOfLine(int line) {
  gToolpath.FetchLineBlock(line);
  const TLineBlock& b = gToolpath.LineCache[0];
  return b.Words[static_cast<size_t>(line - b.Snapshot.Line)];
}

// The points a line's moves pass: where each of its moves starts, then where the line ends.
std::vector<std::array<double, 3>> PointsOfLine(int line, const TGState& after) {
  std::vector<std::array<double, 3>> points;
  for (int i = 0; i < gToolpath.CmdCount(); ++i) {
    const TVecCmd* c = gToolpath.GetCmd(i);
    if (c && c->LineIndex() == line && !c->IsSpecial())
      points.push_back({double(c->X), double(c->Y), double(c->Z)});
  }
  points.push_back({double(after.Pos[0]), double(after.Pos[1]), double(after.Pos[2])});
  return points;
}

// The toolpath line by line; an arc's plane and direction are those of the moves it made.
std::vector<TLineShape> ShapesOfToolpath() {
  std::vector<TLineShape> shapes;
  for (int line = 0; line < gToolpath.LineCount; ++line) {
    TGState before, after;
    EXPECT_EQ(1, gToolpath.GetLineState(line, before, false));
    EXPECT_EQ(1, gToolpath.GetLineState(line, after, true));
    const TGWords words = WordsOfLine(line);
    TLineShape s;
    s.Motion = words.W[GW_MOTION];
    for (int k = 0; k < 3; ++k) s.End[k] = after.Pos[k];
    if (s.Motion == 2 || s.Motion == 3) {
      s.Arc = true;
      const auto points = PointsOfLine(line, after);
      EXPECT_GE(points.size(), 3u);
      // The axis the moves spread least along (the step grid rounds the moves, not the end).
      int normal = 2;
      double least = 1e300;
      for (int k = 0; k < 3; ++k) {
        double lo = points[0][k], hi = points[0][k];
        for (const auto& p : points) lo = std::min(lo, p[k]), hi = std::max(hi, p[k]);
        if (hi - lo < least) least = hi - lo, normal = k;
      }
      const int a = normal == 0 ? 1 : 0, b = normal == 2 ? 1 : 2;
      for (int k = 0; k < 3; ++k) s.Centre[k] = after.Pos[k];
      if (words.W[GW_R] != G_NONE) {
        const int32_t start[2] = {before.Pos[a], before.Pos[b]};
        const int32_t end[2] = {after.Pos[a], after.Pos[b]};
        int32_t r = words.W[GW_R], centre[2];
        ArcCentreFromRadius(s.Motion, start, end, r, centre);
        s.Centre[a] = centre[0];
        s.Centre[b] = centre[1];
      } else {
        s.Centre[a] = static_cast<double>(before.Pos[a]) + after.Ijk[a];
        s.Centre[b] = static_cast<double>(before.Pos[b]) + after.Ijk[b];
      }
      // The turn from the first move's start to the second's, about a x b.
      const auto& p0 = points[0];
      const auto& p1 = points[1];
      const double turn = (p0[a] - s.Centre[a]) * (p1[b] - s.Centre[b]) -
                          (p0[b] - s.Centre[b]) * (p1[a] - s.Centre[a]);
      s.Axis[normal] = (turn > 0 ? 1 : -1) * (normal == 1 ? -1 : 1);
    }
    shapes.push_back(s);
  }
  return shapes;
}

// The transform's linear part on X, Y, Z and its determinant's sign.
void LinearOf(const TTransform& t, double m[3][3], double& det) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1 : 0;
  if (t.Kind == TRANSFORM_ROTATE) {
    m[0][0] = t.Cos, m[0][1] = -t.Sin, m[1][0] = t.Sin, m[1][1] = t.Cos;
  } else if (t.Kind == TRANSFORM_RESIZE) {
    m[0][0] = t.ScaleX, m[1][1] = t.ScaleY;
  }
  det = m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0 ? -1 : 1;
}

TLineShape Transformed(const TTransform& t, const TLineShape& s) {
  TLineShape out = s;
  auto point = [&](const double in[3], double o[3]) {
    int64_t x, y;
    t.Apply(std::llround(in[0]), std::llround(in[1]), x, y);
    o[0] = static_cast<double>(x);
    o[1] = static_cast<double>(y);
    o[2] = in[2];
  };
  point(s.End, out.End);
  if (!s.Arc) return out;
  point(s.Centre, out.Centre);
  double m[3][3], det;
  LinearOf(t, m, det);
  double len = 0;
  for (int i = 0; i < 3; ++i) {
    out.Axis[i] = 0;
    for (int j = 0; j < 3; ++j) out.Axis[i] += det * m[i][j] * s.Axis[j];
    len += out.Axis[i] * out.Axis[i];
  }
  for (double& v : out.Axis) v /= std::sqrt(len);
  return out;
}

struct TArcCase {
  const char* Name;
  const char* Program;
};

// Circles about the zero point in each plane; the third axis stands at 5.
const TArcCase kPrograms[] = {
    {"XyByCentre",
     "G0 X10 Y0 Z5\nG1 Z-1 F600\nG2 X0 Y-10 I-10 J0\nG3 X-10 Y0 I0 J10\nX-20 Y10\n"
     "G2 X-10 Y20 J-10 (I carried)\nG0 Z5\n"},
    {"XzSetOnceModal",
     "G18\nG0 X10 Y5 Z0\nG1 Y5 F600\nG2 X0 Z-10 I-10 K0\nG3 X-10 Z0 I0 K10\nX-20 Z10\n"
     "G02 X-10 Z20 K-10\nG1 X0 Y0\n"},
    {"YzSetOnceModal",
     "G19\nG0 X5 Y10 Z0\nG2 Y0 Z-10 J-10 K0\nG3 Y-10 Z0 J0 K10\nY-20 Z10\nG2 Y-10 Z20 K-10\n"
     "G17 G1 X0 Y0\n"},
    {"ByRadius",
     "G0 X10 Y0 Z5\nG2 X0 Y-10 R10\nG2 X-10 Y0 R-10\nG18\nG0 X10 Y5 Z0\nG3 X0 Z10 R10\n"
     "G19 G2 Y-5 Z0 R-10\nG17\n"},
    {"Incremental",
     "G0 X10 Y3 Z2\nG91\nG18 G2 X-10 Z-10 I-10 K0\nG19 G3 Y-10 Z10 J0 K10\nG17 G2 X10 Y10 I10\n"
     "G90 G1 X0 Y0\n"},
    {"InchXzArcs", "G70\nG18\nG0 X1 Y0.5 Z0\nG2 X0 Z-1 I-1 K0\nG3 X-1 Z0 K1\nG71\n"},
    {"XzArcWithoutX", "G18\nG0 X10 Y5 Z0\nG2 Z10 I0 K5\nG17 G1 X0 Y0\n"},
    {"WholeCircles",
     "G0 X10 Y0 Z0\nG2 X10 Y0 I-10 J0\nX10 Y0\nG18 G3 X10 Z0 I-10 K0\nG17 G1 X0 Y0\n"},
    {"PlaneChangedOnTheArcLine",
     "G0 X10 Y0 Z0\nG18 G2 X0 Z-10 I-10 K0\nG19 G3 Y-10 Z0 J-10\nG17 G3 X20 Y0 I10 J10\n"},
};

struct TTransformCase {
  const char* Name;
  int Kind;
  int32_t Dx, Dy;
  double P1, P2;
};

const TTransformCase kTransforms[] = {
    {"Shift", TRANSFORM_SHIFT, 3000, -2000, 0, 0},  {"Rotate90", TRANSFORM_ROTATE, 0, 0, 90, 0},
    {"Rotate180", TRANSFORM_ROTATE, 0, 0, 180, 0},  {"Rotate270", TRANSFORM_ROTATE, 0, 0, 270, 0},
    {"MirrorX", TRANSFORM_RESIZE, 0, 0, -1, 1},     {"MirrorY", TRANSFORM_RESIZE, 0, 0, 1, -1},
    {"MirrorBoth", TRANSFORM_RESIZE, 0, 0, -1, -1},
};

class WriteExArcs : public TTpReadTest,
                    public ::testing::WithParamInterface<std::tuple<TArcCase, TTransformCase>> {};

TEST_P(WriteExArcs, ReadsBackToTheTransformedToolpath) {
  const TArcCase& program = std::get<0>(GetParam());
  const TTransformCase& c = std::get<1>(GetParam());
  ASSERT_EQ(0, Read(program.Program));
  const std::vector<TLineShape> original = ShapesOfToolpath();
  TGStartInfo info;
  if (c.Kind == TRANSFORM_SHIFT) {
    ASSERT_EQ(1, gToolpath.AnalyzeStart(info));
  }
  const std::string out = Home.File("p_ex.tap");
  ASSERT_EQ(1, gToolpath.WriteEx(c.Kind, out, c.Dx, c.Dy, info, c.P1, c.P2, nullptr));
  TTransform t;
  ASSERT_EQ(ETransformPlan::Write, PlanTransform(c.Kind, c.Dx, c.Dy, c.P1, c.P2, t));
  ASSERT_EQ(0, gToolpath.Read(std::fopen(out.c_str(), "rb"), out, false, false, 0, -1));
  const std::vector<TLineShape> back = ShapesOfToolpath();
  ASSERT_EQ(original.size(), back.size());
  for (size_t line = 0; line < back.size(); ++line) {
    SCOPED_TRACE("line " + std::to_string(line + 1));
    // Lines that move nothing have no place to compare.
    if (original[line].Motion < 0 || original[line].Motion == G_NONE) continue;
    const TLineShape want = Transformed(t, original[line]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(want.End[k], back[line].End[k], 1) << "end " << k;
    ASSERT_EQ(want.Arc, back[line].Arc);
    if (!want.Arc) continue;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(want.Centre[k], back[line].Centre[k], 1) << "centre " << k;
      EXPECT_NEAR(want.Axis[k], back[line].Axis[k], 1e-9) << "axis " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteExArcs,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kTransforms)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

// Transforms that cannot keep every arc round: a turn that stands the XZ and YZ planes at a
// slant, resizes that scale an arc's two axes apart. Such an arc is written as straight moves, so
// the program has more lines; each original line's end still comes back in order, and every
// point between the ends of an arc lies on the arc the transform makes of it, in its direction.
const TTransformCase kSlanting[] = {
    {"Rotate33", TRANSFORM_ROTATE, 0, 0, 33, 0},
    {"Scale2", TRANSFORM_RESIZE, 0, 0, 2, 2},
    {"ScaleApart", TRANSFORM_RESIZE, 0, 0, 2, 0.5},
    {"MirrorAndScale", TRANSFORM_RESIZE, 0, 0, -1.5, 1.5},
};

// The point of the written program taken back by the transform's inverse.
void Untransformed(const TTransform& t, const double in[3], double out[3]) {
  out[2] = in[2];
  if (t.Kind == TRANSFORM_ROTATE) {
    out[0] = in[0] * t.Cos + in[1] * t.Sin;
    out[1] = in[1] * t.Cos - in[0] * t.Sin;
  } else {
    out[0] = in[0] / t.ScaleX;
    out[1] = in[1] / t.ScaleY;
  }
}

class WriteExSlantedArcs
    : public TTpReadTest,
      public ::testing::WithParamInterface<std::tuple<TArcCase, TTransformCase>> {};

TEST_P(WriteExSlantedArcs, ArcsBecomeMovesAlongTheTransformedArc) {
  const TArcCase& program = std::get<0>(GetParam());
  const TTransformCase& c = std::get<1>(GetParam());
  ASSERT_EQ(0, Read(program.Program));
  const std::vector<TLineShape> original = ShapesOfToolpath();
  std::vector<std::array<double, 3>> starts;
  for (int line = 0; line < gToolpath.LineCount; ++line) {
    TGState before;
    ASSERT_EQ(1, gToolpath.GetLineState(line, before, false));
    starts.push_back({double(before.Pos[0]), double(before.Pos[1]), double(before.Pos[2])});
  }
  const std::string out = Home.File("p_ex.tap");
  ASSERT_EQ(1, gToolpath.WriteEx(c.Kind, out, 0, 0, TGStartInfo{}, c.P1, c.P2, nullptr));
  TTransform t;
  ASSERT_EQ(ETransformPlan::Write, PlanTransform(c.Kind, 0, 0, c.P1, c.P2, t));
  ASSERT_EQ(0, gToolpath.Read(std::fopen(out.c_str(), "rb"), out, false, false, 0, -1));
  const std::vector<TLineShape> back = ShapesOfToolpath();
  size_t at = 0;
  for (size_t line = 0; line < original.size(); ++line) {
    SCOPED_TRACE("line " + std::to_string(line + 1));
    const TLineShape& o = original[line];
    if (o.Motion < 0 || o.Motion == G_NONE) continue;
    const TLineShape want = Transformed(t, o);
    auto isEnd = [&](const TLineShape& b) {
      for (int k = 0; k < 3; ++k)
        if (std::fabs(b.End[k] - want.End[k]) > 1) return false;
      return true;
    };
    // Where the line's moves start in the written program.
    const size_t from = at;
    while (at < back.size() && !isEnd(back[at])) ++at;
    ASSERT_LT(at, back.size()) << "the line's end is not in the written program";
    if (!o.Arc || at == from) {
      ++at;
      continue;
    }
    // The arc's plane, centre, radius and sweep as read.
    int normal = 0;
    while (o.Axis[normal] == 0) ++normal;
    const int a = normal == 0 ? 1 : 0, b = normal == 2 ? 1 : 2;
    const double* s0 = starts[line].data();
    const double radius = std::hypot(s0[a] - o.Centre[a], s0[b] - o.Centre[b]);
    const double dir = o.Axis[normal] * (normal == 1 ? -1 : 1);
    auto angleOf = [&](const double p[3]) {
      const double turn = std::atan2(p[b] - o.Centre[b], p[a] - o.Centre[a]) -
                          std::atan2(s0[b] - o.Centre[b], s0[a] - o.Centre[a]);
      return std::fmod(dir * turn + 4 * std::numbers::pi, 2 * std::numbers::pi);
    };
    const double sweep = angleOf(o.End) == 0 ? 2 * std::numbers::pi : angleOf(o.End);
    double previous = 0;
    for (size_t k = from; k < at; ++k) {
      if (back[k].Motion < 0 || back[k].Motion == G_NONE) continue;
      double p[3];
      Untransformed(t, back[k].End, p);
      EXPECT_NEAR(s0[normal], p[normal], 2) << "across the plane, point " << k;
      EXPECT_NEAR(radius, std::hypot(p[a] - o.Centre[a], p[b] - o.Centre[b]), 3) << k;
      const double angle = angleOf(p);
      EXPECT_GT(angle, previous) << "the moves turn the arc's way, point " << k;
      EXPECT_LT(angle, sweep);
      previous = angle;
    }
    ++at;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteExSlantedArcs,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kSlanting)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

}  // namespace

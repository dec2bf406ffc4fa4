#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"

namespace {

using TPoints = std::vector<Txy>;

class ContourSimplifyTest : public ::testing::Test {
 protected:
  // Cells of 1 mm, so that a tolerance in mm is one in cells.
  void Walk(const TMapText& map) {
    ASSERT_TRUE(MakeMap(Trace, map));
    Trace.CellSize = 16000;
    Txy start;
    ASSERT_EQ(Trace.FindStartPixel(start), 1);
    ASSERT_EQ(Trace.MakeContour(start, nullptr, 100000), 1);
  }
  TTempHome Home;
  TBmpTrace Trace{"imgcs.kwv"};
};

TEST_F(ContourSimplifyTest, StraightRunsKeepTheirEnds) {
  const struct {
    const char* What;
    TPoints In, Want;
  } cases[] = {
      {"runs down to their ends, the second-to-last point kept",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}},
       {{0, 0}, {3, 0}, {3, 1}, {3, 2}}},
      {"a staircase keeps every point",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
      {"one straight run", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
      {"two points stay", {{0, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
      {"nothing stays nothing", {}, {}},
  };
  for (const auto& c : cases) {
    Trace.Contour = c.In;
    Trace.RemoveStraightRuns();
    EXPECT_EQ(Trace.Contour, c.Want) << c.What;
  }
}

TEST_F(ContourSimplifyTest, ARectangleBecomesItsCorners) {
  for (int corner : {0, 1}) {
    Walk({".......", ".#####.", ".#####.", ".#####.", "......."});
    Trace.SimplifyContour(1.0, corner);
    EXPECT_EQ(Trace.Contour, (TPoints{{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}})) << corner;
    Walk({".......", ".#####.", ".#####.", ".#####.", "......."});
    Trace.RemoveStraightRuns();
    Trace.SimplifyContour(1.0, corner);
    EXPECT_EQ(Trace.Contour, (TPoints{{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}})) << corner;
  }
}

TEST_F(ContourSimplifyTest, InCornerModeAPerpendicularAcrossTheContourMakesAVertex) {
  // The point (2, 3) lies well within the tolerance of the line along the top, but the
  // perpendicular from it meets the top edge walked since the last vertex: a vertex is made at
  // (10, 0), so the polygon does not fold onto one point.
  Trace.TraceMode = 1;
  Trace.CellSize = 16000;
  Trace.Contour = {{0, 0}, {10, 0}, {10, 3}, {2, 3}, {0, 0}};
  Trace.SimplifyContour(10.0, 1);
  EXPECT_EQ(Trace.Contour, (TPoints{{0, 0}, {10, 0}, {0, 0}}));
  // Outside the tolerance every corner stays.
  Trace.Contour = {{0, 0}, {10, 0}, {10, 3}, {2, 3}, {0, 0}};
  Trace.SimplifyContour(2.0, 1);
  EXPECT_EQ(Trace.Contour, (TPoints{{0, 0}, {10, 0}, {10, 3}, {2, 3}, {0, 0}}));
}

// Whether q lies inside the closed polygon (even-odd) or within slack of its edges.
bool InsideOrNear(const TPoints& poly, const Txy& q, double slack, double& edgeDist) {
  bool inside = false;
  edgeDist = 1e9;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double ax = poly[j].x, ay = poly[j].y, bx = poly[i].x, by = poly[i].y;
    if ((ay > q.y) != (by > q.y) && q.x < (bx - ax) * (q.y - ay) / (by - ay) + ax) inside = !inside;
    const double dx = bx - ax, dy = by - ay, n2 = dx * dx + dy * dy;
    double t = n2 > 0 ? ((q.x - ax) * dx + (q.y - ay) * dy) / n2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    edgeDist = std::fmin(edgeDist, std::hypot(q.x - (ax + t * dx), q.y - (ay + t * dy)));
  }
  return inside || edgeDist <= slack;
}

TEST_F(ContourSimplifyTest, ThinningNeverCutsIntoTheShape) {
  // A disc with a notch: every boundary cell dropped stays inside the polygon (up to the
  // rounding of the feet) and within the tolerance of it.
  TMapText map;
  for (int y = 0; y < 34; ++y) {
    std::string row;
    for (int x = 0; x < 34; ++x) {
      const double r = std::hypot(x - 16.5, y - 16.5);
      const bool notch = x >= 15 && x <= 17 && y < 12;
      row += r < 14 && !notch ? '#' : '.';
    }
    map.push_back(row);
  }
  for (int corner : {0, 1}) {
    for (double tol : {1.0, 2.5}) {
      Walk(map);
      const TPoints walked = Trace.Contour;
      Trace.RemoveStraightRuns();
      Trace.SimplifyContour(tol, corner);
      const TPoints poly = Trace.Contour;
      ASSERT_GE(poly.size(), 4u);
      EXPECT_LT(poly.size(), walked.size() / 3);
      EXPECT_EQ(poly.front(), poly.back());
      for (const Txy& q : walked) {
        double d = 0;
        EXPECT_TRUE(InsideOrNear(poly, q, 0.75, d)) << q.x << "," << q.y << " tol " << tol;
        EXPECT_LE(d, tol + 0.75) << q.x << "," << q.y << " tol " << tol;
      }
    }
  }
}

TEST_F(ContourSimplifyTest, UnitStairStepsBecomeDiagonals) {
  const struct {
    const char* What;
    TPoints In, Want;
  } cases[] = {
      {"a stair going down to the right",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}},
       {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {3, 2}}},
      {"a corner that turns back stays", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"three points stay", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    Trace.Contour = c.In;
    Trace.SmoothStairSteps();
    EXPECT_EQ(Trace.Contour, c.Want) << c.What;
  }
}

}  // namespace

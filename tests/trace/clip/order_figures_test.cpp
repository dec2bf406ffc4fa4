// The figures of a clipped path in the order of a short travel: the nearest end next, a figure
// run backwards when its last point is the nearer.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "trace/clip/order_figures.h"
#include "trace/clip/clip_test_paths.h"

namespace {

TEST(OrderFigures, TheNearestEndComesNext) {
  struct TCase {
    const char* What;
    TVecPath In;
    int Result;
    TVecPath Want;
  };
  const TCase cases[] = {
      {"a figure ending nearest runs backwards, then the next nearest",
       MakePath({{0, 0}, {100, 0}, {5000, 0}, {6000, 0}, {1000, 0}, {200, 0}}, {0, 1, 0, 1, 0, 1}),
       1,
       MakePath({{0, 0}, {100, 0}, {200, 0}, {1000, 0}, {5000, 0}, {6000, 0}}, {0, 1, 0, 1, 0, 1})},
      {"a curve run backwards keeps its control points' types",
       MakePath({{0, 0}, {10, 0}, {900, 0}, {800, 50}, {700, 50}, {600, 0}},
            {0, 1, 0, 3, 3, 3}),
       1,
       MakePath({{0, 0}, {10, 0}, {600, 0}, {700, 50}, {800, 50}, {900, 0}},
            {0, 1, 0, 3, 3, 3})},
      {"fewer than 2 points", MakePath({{1, 1}}, {0}), 0, MakePath({{1, 1}}, {0})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TVecPath p = c.In;
    EXPECT_EQ(OrderPathFigures(p), c.Result);
    EXPECT_EQ(p, c.Want);
  }
}

// The order by the rule itself: each next figure the one whose first, then last, point is
// strictly nearer than every end before it, scanning the figures in the path's order.
TVecPath OrderedByTheRule(const TVecPath& in) {
  std::vector<std::pair<size_t, size_t>> figures;
  for (size_t i = 0; i < in.points.size(); ++i)
    if (i == 0 || in.types[i] == 0) {
      if (!figures.empty()) figures.back().second = i;
      figures.push_back({i, in.points.size()});
    }
  const auto d2 = [](const TPointF& a, const TPointF& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
  };
  TVecPath out;
  std::vector<bool> copied(figures.size());
  size_t f = 0;
  bool back = false;
  for (size_t done = 0; done < figures.size(); ++done) {
    const auto [first, end] = figures[f];
    copied[f] = true;
    if (!back) {
      for (size_t i = first; i < end; ++i) {
        out.points.push_back(in.points[i]);
        out.types.push_back(in.types[i]);
      }
    } else {
      for (size_t i = end; i-- > first;) {
        out.points.push_back(in.points[i]);
        out.types.push_back(i + 1 == end ? 0 : in.types[i + 1]);
      }
    }
    // Nothing within 1 m: the next figure in the path's order, forwards.
    f = std::find(copied.begin(), copied.end(), false) - copied.begin();
    back = false;
    double best = 1e12;
    for (size_t g = 0; g < figures.size(); ++g) {
      if (copied[g]) continue;
      if (d2(in.points[figures[g].first], out.points.back()) < best) {
        best = d2(in.points[figures[g].first], out.points.back());
        f = g;
        back = false;
      }
      if (d2(in.points[figures[g].second - 1], out.points.back()) < best) {
        best = d2(in.points[figures[g].second - 1], out.points.back());
        f = g;
        back = true;
      }
    }
  }
  return out;
}

TEST(OrderFigures, ManyFiguresComeInTheOrderOfTheRule) {
  // Ends on a coarse grid, so that many lie equally near; some figures far beyond 1 m.
  std::mt19937 random(54);
  std::uniform_int_distribution<int> coord(0, 40);
  TVecPath in;
  for (int f = 0; f < 600; ++f) {
    const float far = f % 97 == 5 ? 3e6f : 0;
    const int n = 2 + f % 3;
    for (int k = 0; k < n; ++k) {
      in.points.push_back({far + 500.0f * coord(random), 500.0f * coord(random)});
      in.types.push_back(k == 0 ? 0 : 1);
    }
  }
  TVecPath out = in;
  ASSERT_EQ(OrderPathFigures(out), 1);
  const TVecPath want = OrderedByTheRule(in);
  EXPECT_EQ(out.points, want.points);
  EXPECT_EQ(out.types, want.types);
}

}  // namespace

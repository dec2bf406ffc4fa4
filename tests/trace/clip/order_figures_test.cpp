// The figures of a clipped path in the order of a short travel: the nearest end next, a figure
// run backwards when its last point is the nearer.

#include <gtest/gtest.h>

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

}  // namespace

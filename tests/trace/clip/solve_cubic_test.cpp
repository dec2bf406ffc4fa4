// The real roots of a cubic and its lower-degree fallbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "trace/clip/solve_cubic.h"

namespace {

TEST(SolveCubic, FindsTheRealRoots) {
  struct TCase {
    const char* What;
    double A, B, C, D;
    std::vector<double> Want;  // sorted
  };
  // The first quadratic has a leading 1e-7, not zero: solved as a true cubic it would gain a third
  // root near -2e7, so so small a coefficient has to count as none.
  const TCase cases[] = {
      {"three roots: (t - 1)(t - 2)(t - 3)", 1, -6, 11, -6, {1, 2, 3}},
      {"one real root: t³ + t - 2", 1, 0, 1, -2, {1}},
      {"a double root given twice: (t - 1)²(t + 2)", 1, 0, -3, 2, {-2, 1, 1}},
      {"quadratic: 2t² - 3t + 1", 1e-7, 2, -3, 1, {0.5, 1}},
      {"quadratic without real roots", 0, 1, 0, 1, {}},
      {"linear: 4t - 2", 0, 0, 4, -2, {0.5}},
      {"nothing left of the polynomial", 0, 0, 0, 5, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A cubic has at most three real roots, so three places are enough.
    double roots[3];
    const int n = SolveCubic(c.A, c.B, c.C, c.D, roots);
    std::vector<double> got(roots, roots + n);
    // Sorting keeps the test independent of the order in which the roots are found.
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), c.Want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.Want[i], 1e-6);
  }
}

}  // namespace

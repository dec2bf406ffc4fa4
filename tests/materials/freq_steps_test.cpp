#include "materials/tones/freq_steps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "materials/tones_apply_env.h"
#include "raster/material/material_step.h"

namespace {

using FreqStepsTest = TTonesApplyTest;

// With 0.00625 mm X steps and a 0.3 mm raster step the timer makes round(5e6 / f) on the
// 24000 Hz board: 2999..3000 share 1667, 3001..3002 share 1666, 3003 alone has 1665.
TEST_F(FreqStepsTest, PeriodsAndTheirClassEdges) {
  EXPECT_EQ(FreqPeriod(3000, 4800, 100), 1667);
  EXPECT_EQ(FreqPeriod(3001, 4800, 100), 1666);
  EXPECT_EQ(FreqPeriod(0, 4800, 100), 0);
  EXPECT_EQ(FreqPeriod(3000, 0, 100), 0);
  struct TCase {
    int F, Lo, Hi;
    bool Down;
    int Edge;
  };
  const TCase cases[] = {
      {3001, 100, 9000, false, 3002},
      {3002, 100, 9000, false, 3002},
      {3001, 100, 9000, true, 3001},
      {3000, 100, 9000, true, 2999},
      {3003, 100, 9000, false, 3003},
      {3001, 100, 3001, false, 3001},  // the walk stops at the highest frequency
      {3000, 3000, 9000, true, 3000},  // and at the lowest
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FreqPeriodEdge(c.F, c.Lo, c.Hi, 4800, 100, c.Down), c.Edge) << c.F << " " << c.Down;
  XOptions.BoardIC = 1;
  EXPECT_EQ(FreqPeriod(3000, 4800, 100), 1736) << "25000 Hz clock";
}

// Every step from every frequency of the range reaches the edge of the neighbouring class that
// way: a frequency the machine runs, with no class skipped and none repeated.
TEST_F(FreqStepsTest, EachStepReachesTheNextClassEdge) {
  for (int cp : {1600, 4800}) {
    TMaterial m;
    CopyMaterial(m, Mat());
    m.CpStep = cp;
    m.IsTurbo = 1;
    const int lo = m.GetMinFreq(), hi = std::max(lo, m.GetMaxFreq(&XOptions));
    ASSERT_LT(lo + 200, hi) << cp;
    const int x = GetXStepUnit();
    auto p = [&](int f) { return FreqPeriod(f, cp, x); };
    for (int f = lo; f <= hi; ++f) {
      for (bool down : {false, true}) {
        const int r = NextFrequency(f / 10.0, false, down, m);
        ASSERT_GE(r, lo);
        ASSERT_LE(r, hi);
        if ((!down && f == hi) || (down && f == lo)) {
          EXPECT_EQ(r, f) << "stays at the end of the range";
          continue;
        }
        const int step = down ? -1 : 1;
        // The end of the range may lie within the class of f: the step ends there.
        if (r != (down ? lo : hi)) {
          ASSERT_NE(p(r), p(f)) << f << (down ? " down" : " up");
          EXPECT_NE(p(r + step), p(r)) << "the class's edge: " << f;
        }
        for (int g = f + step; g != r; g += step)
          EXPECT_TRUE(p(g) == p(f) || p(g) == p(r))
              << "a class skipped between " << f << " and " << r;
      }
    }
  }
}

TEST_F(FreqStepsTest, CoarseStepsAndTheRangeEnds) {
  TMaterial m;
  CopyMaterial(m, Mat());
  m.CpStep = 4800;
  m.IsTurbo = 1;
  const int lo = m.GetMinFreq(), hi = m.GetMaxFreq(&XOptions);
  const int x = GetXStepUnit();
  const int r = NextFrequency(300.0, true, false, m);
  EXPECT_GE(r, 3100);
  EXPECT_NE(FreqPeriod(r + 1, 4800, x), FreqPeriod(r, 4800, x));
  EXPECT_EQ(NextFrequency(hi / 10.0 - 0.5, true, false, m), hi);
  EXPECT_EQ(NextFrequency(lo / 10.0 + 0.5, true, true, m), lo);
  EXPECT_EQ(NextFrequency((hi + 500) / 10.0, false, false, m), hi) << "beyond the range";
}

TEST_F(FreqStepsTest, ClampGoesIntoTheRangeAndToTheTopOfTheClass) {
  TMaterial m;
  CopyMaterial(m, Mat());
  m.CpStep = 4800;
  m.IsTurbo = 1;
  const int lo = m.GetMinFreq(), hi = m.GetMaxFreq(&XOptions);
  ASSERT_LE(lo, 2999);
  ASSERT_GE(hi, 3003);
  EXPECT_EQ(ClampFreqToMaterial(2999, m), 3000);
  EXPECT_EQ(ClampFreqToMaterial(3001, m), 3002);
  EXPECT_EQ(ClampFreqToMaterial(hi + 1000, m), hi);
  EXPECT_EQ(ClampFreqToMaterial(-5, m), FreqPeriodEdge(lo, lo, hi, 4800, GetXStepUnit(), false));
}

}  // namespace

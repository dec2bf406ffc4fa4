#include "common/motion/accel_ramp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

std::vector<int> Periods(const TAccelRamp& r) {
  std::vector<int> v;
  for (int i = 0; i < r.n; ++i) v.push_back(GetRampInterval(r, i));
  return v;
}

TAccelRamp MakeRamp(int a, int b, int steps, int floor) {
  TAccelRamp r;
  InitAccelRamp(r, a, b, steps, floor);
  return r;
}

}  // namespace

TEST(AccelRamp, ShortRampHalvesTowardFullSpeedFromTheStartPeriod) {
  TAccelRamp r = MakeRamp(10, 100, 4, 0);
  EXPECT_EQ(r.IsSingleSpeed, 0);
  EXPECT_EQ(r.k, 1);
  EXPECT_EQ(r.p, 100);
  EXPECT_EQ(Periods(r), (std::vector<int>{100, 100, 55, 32}));
}

// Expected periods worked by hand in single precision: the square-root law up to step k,
// then the distance to full speed halves on each step, integer division truncating.
TEST(AccelRamp, LongerRampsFollowTheSquareRootLawThenHalve) {
  struct Case {
    int a, b, steps, floor;
    int k, p;
    std::vector<int> periods;
  };
  const Case cases[] = {
      {100, 10000, 5, 0, 1, 130, {10000, 130, 115, 107, 103}},
      {100, 10000, 6, 0, 2, 118, {10000, 154, 118, 109, 104, 102}},
      {333, 100000, 8, 0, 4, 367, {100000, 645, 495, 417, 367, 350, 341, 337}},
      // In double precision the period at step k would be 1176.
      {1129, 100000, 15, 0, 11, 1175,
       {100000, 3302, 2534, 2136, 1882, 1701, 1565, 1456, 1368, 1294, 1230, 1175, 1152, 1140,
        1134}},
      // The floor raises the full-speed period.
      {50, 5000, 5, 100, 1, 130, {5000, 130, 115, 107, 103}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " n " << c.steps);
    TAccelRamp r = MakeRamp(c.a, c.b, c.steps, c.floor);
    EXPECT_EQ(r.IsSingleSpeed, 0);
    EXPECT_EQ(r.k, c.k);
    EXPECT_EQ(r.p, c.p);
    EXPECT_EQ(Periods(r), c.periods);
  }
}

TEST(AccelRamp, StepCountIsClampedToTheRampLimits) {
  struct Case {
    int steps, n;
  };
  for (Case c : {Case{0, 1}, Case{-7, 1}, Case{1, 1}, Case{25000, 25000}, Case{30000, 25000},
                 Case{INT_MAX, 25000}}) {
    EXPECT_EQ(MakeRamp(250, 2000000, c.steps, 250).n, c.n) << "steps " << c.steps;
  }
}

TEST(AccelRamp, SingleSpeedRampsKeepOnePeriod) {
  struct Case {
    int a, b, steps, floor;
    std::vector<int> periods;
  };
  const Case cases[] = {
      {10, 100, 0, 0, {10}},  // steps 0: one step at full speed
      {100, 10, 0, 0, {10}},  // start faster than full speed: B throughout
      {100, 10, 6, 0, {10, 10, 10, 10, 10, 10}},
      {50, 50, 4, 0, {50, 50, 50, 50}},
      {10, 100, 2, 0, {100, 10}},     // two steps: the start period, then full speed
      {10, 20, 3, 40, {40, 40, 40}},  // the floor lifts both periods to one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " n " << c.steps);
    TAccelRamp r = MakeRamp(c.a, c.b, c.steps, c.floor);
    EXPECT_EQ(r.IsSingleSpeed, 1);
    EXPECT_EQ(Periods(r), c.periods);
  }
}

// Single-precision square roots of neighbouring large steps cancel, so past a thousand steps or
// so a period may rise above its predecessor by a fraction of a percent; the ramp as a whole
// still only speeds up.
TEST(AccelRamp, RampsStartAtBNeverGoBelowAAndNeverSlowDown) {
  struct Case {
    int a, b, steps, floor;
    int jitterPercent;  // the largest rise allowed over the previous period
  };
  const Case cases[] = {
      {100, 5000, 300, 250, 0},       {900, 100000, 1000, 900, 0},
      {1000, 50000, 5, 0, 0},         {300, 400, 3, 0, 0},
      {1129, 100000, 15, 0, 0},       {250, 2000000, 25000, 250, 1},
      {2000, 1920000, 30000, 900, 1}, {250, 2000000, 3000, 250, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " n " << c.steps);
    TAccelRamp r = MakeRamp(c.a, c.b, c.steps, c.floor);
    std::vector<int> v = Periods(r);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), r.B);
    int a = std::max(c.a, c.floor);
    int lowest = v.front();
    for (size_t i = 0; i < v.size(); ++i) {
      ASSERT_GE(v[i], a) << "step " << i;
      ASSERT_LE(v[i], lowest + lowest * c.jitterPercent / 100) << "step " << i;
      lowest = std::min(lowest, v[i]);
    }
    // Past four steps the square-root law brings the last step within a few percent of A.
    if (r.n > 4) {
      EXPECT_LE(v.back(), a + a / 20 + 1);
    }
  }
}

TEST(AccelRamp, IndexesOutsideTheRampGiveItsEnds) {
  TAccelRamp r = MakeRamp(1129, 100000, 15, 0);
  EXPECT_EQ(GetRampInterval(r, -1), 100000);
  EXPECT_EQ(GetRampInterval(r, 15), 1131);
  EXPECT_EQ(GetRampInterval(r, 1000), 1129);
  EXPECT_EQ(GetRampInterval(r, INT_MAX), 1129);
}

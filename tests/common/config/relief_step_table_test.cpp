#include "common/config/relief_step_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "common/cfg_test_folder.h"
#include "common/config/config_file.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

TEST(ReliefStepTable, HoldsMultiplesAndTheirDoublingsOfTheShorterStep) {
  TReliefStepTable r;
  // X 0.1 mm, Y 0.15 mm: the X step is the base.
  r.Build(1600, 2400);
  const auto& t = r.Steps;
  ASSERT_FALSE(t.empty());
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
  EXPECT_DOUBLE_EQ(t.front(), 0.1);
  // 0.1 .. 0.4 and their doublings up to 30.01: 0.3 × 64 = 19.2 and 0.1 × 256 = 25.6 stay,
  // 0.4 × 128 = 51.2 does not.
  const double expected[] = {0.1, 0.2, 0.3, 0.4, 0.6, 0.8, 1.2, 1.6, 2.4, 3.2, 4.8, 6.4,
                             9.6, 12.8, 19.2, 25.6};
  ASSERT_EQ(t.size(), std::size(expected));
  for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 1e-9) << i;

  // The Y step is the base when it is the shorter one; the table is replaced.
  r.Build(2400, 1600);
  EXPECT_EQ(r.Steps.size(), std::size(expected));
}

TEST(ReliefStepTable, LeavesOutStepsWithin1e4OfAnother) {
  TReliefStepTable r;
  // One fine unit: 0.0000625 mm, below the tolerance, so neighbouring multiples collapse.
  r.Build(1, 1);
  const auto& t = r.Steps;
  ASSERT_FALSE(t.empty());
  for (size_t i = 1; i < t.size(); ++i) EXPECT_GT(t[i] - t[i - 1], 1e-4) << i;
  EXPECT_LE(t.back(), 30.01);
  EXPECT_GT(t.back(), 15.0);
}

TEST(ReliefStepTable, AStepAbove041MmStillGivesItsOwnSeries) {
  TReliefStepTable r;
  r.Build(8000, 8000);  // 0.5 mm
  ASSERT_FALSE(r.Steps.empty());
  EXPECT_DOUBLE_EQ(r.Steps.front(), 0.5);
  EXPECT_DOUBLE_EQ(r.Steps.back(), 16.0);

  r.Build(0, 1600);
  EXPECT_TRUE(r.Steps.empty());
  r.Build(1600, 1600);
  r.Reset();
  EXPECT_TRUE(r.Steps.empty());
}

using ReliefStepTableRead = TCfgTest;

// The configuration bounds the scan-step keys with the table it rebuilds from the motor steps
// in force, not with whatever the table held before.
TEST_F(ReliefStepTableRead, AConfigurationReadRebuildsTheTableFromTheMotorStepsInForce) {
  XOptions.StepX = 1600;
  XOptions.StepY = 2400;
  TReliefStepTable expected;
  expected.Build(XOptions.StepX >> GetAxisNibble(XOptions.HStep, AXIS_X),
                 XOptions.StepY >> GetAxisNibble(XOptions.HStep, AXIS_Y));
  ASSERT_FALSE(expected.Steps.empty());

  const std::string path = PathOf("steps.kwv");
  ASSERT_TRUE(WriteCfgFile(path, XOptions, CFG_ALL_SECTIONS));
  gReliefStepTable.Build(8000, 8000);
  TOptions read;
  ReadCfgFile(path, read);
  EXPECT_EQ(gReliefStepTable.Steps, expected.Steps);
}

/*
 * Checks how CalcWorkTimes derives a job's elapsed, remaining and total time, and how AddWorkTime
 * folds the running time into the accumulated one.
 */
#include <gtest/gtest.h>

#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

TEST(WorkTimeRule, ElapsedRemainingAndTotal) {
  struct TCase {
    int64_t E, A, C;
    TWorkTimes Want;
  };
  // Elapsed is A + C, remaining is E - C but not below 0, and the total is their sum: 120000 +
  // 180000 = 300000, 600000 - 180000 = 420000, together 720000. A is not taken off the estimate.
  const TCase cases[] = {
      {600000, 120000, 180000, {300000, 420000, 720000}},
      {600000, 120000, 600000, {720000, 0, 720000}},  // the estimate is used up
      {600000, 120000, 700000, {820000, 0, 820000}},  // the work took longer
      {600000, 0, 0, {0, 600000, 600000}},
      {0, 5000, 2000, {7000, 0, 7000}},  // no estimate
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CalcWorkTimes(c.E, c.A, c.C), c.Want) << c.E << " " << c.A << " " << c.C;
}

using TAddWorkTimeTest = TMonitorTest;

TEST_F(TAddWorkTimeTest, FoldingMovesTheRunningTimeIntoTheAccumulatedTime) {
  gWorkExec.WorkTimeAccumMs = 1000;
  gWorkThread.WorkStatus.WorkTimeMs = 5000;
  AddWorkTime(60000, false);
  EXPECT_EQ(gWorkExec.WorkTimeAccumMs, 1000);
  EXPECT_EQ(gWorkThread.WorkStatus.WorkTimeMs, 5000);
  // The running time is zeroed as it is added, 1000 + 5000 = 6000, so it cannot be counted twice.
  AddWorkTime(60000, true);
  EXPECT_EQ(gWorkExec.WorkTimeAccumMs, 6000);
  EXPECT_EQ(gWorkThread.WorkStatus.WorkTimeMs, 0);
}

}  // namespace

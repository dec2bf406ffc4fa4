// What the wait box "Building trace" shows of a build: step line, percentage and time.

#include "trace/thread/wait_trace_text.h"

#include <gtest/gtest.h>

#include <mutex>

#include "trace/frame_set.h"

namespace {

TEST(WaitTraceText, StepLineAndPercentage) {
  struct TCase {
    int32_t State, Done, Stages, StagePercent, Cells;
    const char* Text;
  };
  const TCase cases[] = {
      {TRS_BUILDING, 3, 10, 0, 5, "Step: 3/10 (30%), Cells: 5"},
      // One digit is padded on the right to two places.
      {TRS_BUILDING, 1, 20, 0, 0, "Step: 1/20 (5 %), Cells: 0"},
      {TRS_BUILDING, 1, 4, 50, 2, "Step: 1/4 (37%), Cells: 2"},
      // Every step done, or past the total, still reads 99 while building.
      {TRS_BUILDING, 10, 10, 0, 7, "Step: 10/10 (99%), Cells: 7"},
      {TRS_BUILDING, 4, 4, 100, 0, "Step: 4/4 (99%), Cells: 0"},
      {TRS_NONE, 2, 2, 100, 0, "Step: 2/2 (99%), Cells: 0"},
      {TRS_READY, 3, 10, 0, 5, "Step: 3/10 (100%), Cells: 5"},
      // A total of none yet counts as one step.
      {TRS_BUILDING, 0, 0, 40, 0, "Step: 0/0 (40%), Cells: 0"},
  };
  for (const TCase& c : cases) {
    TWaitTraceProgress p;
    p.State = c.State;
    p.StagesDone = c.Done;
    p.NStages = c.Stages;
    p.StagePercent = c.StagePercent;
    p.NCells = c.Cells;
    EXPECT_EQ(FormatWaitTraceStep(p), c.Text);
  }
}

TEST(WaitTraceText, MinutesAndSeconds) {
  struct TCase {
    uint32_t Ms;
    const char* Text;
  };
  const TCase cases[] = {{0, "00:00"},    {999, "00:00"},      {59999, "00:59"},
                         {75000, "01:15"}, {3599999, "59:59"}, {6000000, "100:00"}};
  for (const TCase& c : cases) EXPECT_EQ(FormatWaitTraceTime(c.Ms), c.Text) << c.Ms;
}

TEST(WaitTraceText, ReadsTheTraceSetAndTheTimeSinceTheBuildStarted) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
    gFrameSet.NStages = 6;
    gFrameSet.StagesDone = 2;
    gFrameSet.StagePercent = 30;
    gFrameSet.NCells = 9;
    gFrameSet.StartTick = 1000;
  }
  const TWaitTraceProgress p = ReadWaitTraceProgress(76000);
  gFrameSet.Reset(false);
  gFrameSet.NCells = 0;
  EXPECT_EQ(p.State, TRS_BUILDING);
  EXPECT_EQ(FormatWaitTraceStep(p), "Step: 2/6 (38%), Cells: 9");
  EXPECT_EQ(FormatWaitTraceTime(p.ElapsedMs), "01:15");
}

}  // namespace

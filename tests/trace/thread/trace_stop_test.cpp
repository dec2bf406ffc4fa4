/*
 * Checks how a trace build is stopped: at once, with nothing running, when the build ignores the
 * request, and at the final end, which waits. A held build keeps the thread busy at a known point,
 * so each test can look at gFrameSet before and after the stop.
 */
#include "trace/thread/trace_stop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "support/test_clocks.h"
#include "trace/thread/trace_check.h"
#include "trace/thread/trace_thread_test_env.h"

namespace {

using TraceStopTest = TTraceThreadTest;

TEST_F(TraceStopTest, StoppingARunningBuildEmptiesTheRasterTrace) {
  MakeLayer(40, 12);
  THeldBuild held(true);
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));
  EXPECT_EQ(StopTraceCalc(), 1);
  EXPECT_FALSE(IsTraceBuildRunning());
  // IsTraceBuildRunning takes this lock itself, so it is asked before. Declared after the held
  // build, the lock is also let go before that object's destructor ends the thread.
  std::lock_guard lock(gFrameSet.Lock);
  EXPECT_EQ(gFrameSet.State, TRS_NONE);
  EXPECT_EQ(gFrameSet.Layer, nullptr);
  EXPECT_FALSE(gFrameSet.StopFlag) << "a reset set is ready for the next build";
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(TraceStopTest, WithNothingRunningTheReadyTraceIsEmptied) {
  MakeLayer(40, 12);
  ASSERT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
  ASSERT_EQ(gFrameSet.State, TRS_READY);
  EXPECT_EQ(StopTraceCalc(), 1);
  std::lock_guard lock(gFrameSet.Lock);
  EXPECT_EQ(gFrameSet.State, TRS_NONE);
  EXPECT_EQ(gFrameSet.Lists[TR_BMP].GetCount(), 0);
}

TEST_F(TraceStopTest, ABuildThatDoesNotStopIsReportedAndLeftAlone) {
  TLayer& l = MakeLayer(40, 12);
  TScaledClock fast(10);
  THeldBuild held(false);
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));
  Ui.Answer(IDOK);
  EXPECT_EQ(StopTraceCalc(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't stop calculating trajectory.");
  EXPECT_TRUE(IsTraceBuildRunning());
  {
    std::lock_guard lock(gFrameSet.Lock);
    EXPECT_EQ(gFrameSet.State, TRS_BUILDING);
    EXPECT_EQ(gFrameSet.Layer, &l) << "nothing is reset under a running build";
  }
  // Called directly, the thread's stop fails too, but adds no second box.
  EXPECT_EQ(StopTraceThread(false), 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  // The build saw the stop at its end.
  EXPECT_EQ(gFrameSet.State, TRS_NONE);
  EXPECT_EQ(StopTraceCalc(), 1);
}

TEST_F(TraceStopTest, EndingWaitsForABuildThatDoesNotStopInTimeAndThenEmptiesTheTrace) {
  MakeLayer(40, 12);
  TScaledClock fast(10);
  THeldBuild held(false);
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));
  std::atomic<bool> ended{false};
  // EndTraceCalc blocks until the build ends, and only this test can release the build, so it
  // needs a thread of its own.
  std::thread closer([&] {
    EndTraceCalc();
    ended = true;
  });
  // Longer than the stop's own time-out: the closer still waits, and says nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // These checks must not be ASSERTs: returning before the join would destroy a joinable thread
  // and terminate the program.
  EXPECT_FALSE(ended);
  EXPECT_TRUE(IsTraceBuildRunning());
  held.Release();
  closer.join();
  EXPECT_FALSE(IsTraceBuildRunning());
  EXPECT_TRUE(Ui.Shown().empty());
  std::lock_guard lock(gFrameSet.Lock);
  EXPECT_EQ(gFrameSet.State, TRS_NONE);
  EXPECT_EQ(gFrameSet.Layer, nullptr);
}

}  // namespace

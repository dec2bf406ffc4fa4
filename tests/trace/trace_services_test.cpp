/*
 * Checks that the object returned by TraceServices() acts on the same trace thread and gFrameSet
 * that the direct functions use. Calls made through the interface are confirmed by the set's
 * state, the running build and the result of PollBmpTrace.
 */
#include "trace/trace_services.h"

#include <gtest/gtest.h>

#include "document/seams/trace_services.h"
#include "trace/thread/trace_check.h"
#include "trace/thread/trace_poll.h"
#include "trace/thread/trace_thread_test_env.h"

namespace {

using TraceServicesTest = TTraceThreadTest;

TEST_F(TraceServicesTest, TheInstalledServicesAreTheTraceThreads) {
  MakeLayer(40, 12);
  ITraceServices& s = TraceServices();
  EXPECT_EQ(s.CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
  EXPECT_EQ(gFrameSet.State, TRS_READY);
  EXPECT_EQ(s.StopTraceCalc(), 1);
  EXPECT_EQ(gFrameSet.State, TRS_NONE);
}

TEST_F(TraceServicesTest, ARasterLayerHasNoVectorFrames) {
  MakeLayer(40, 12);
  EXPECT_EQ(TraceServices().InitVecFramesFromToolpath(-1), 0);
}

TEST_F(TraceServicesTest, ThePeriodicCheckRunsUnlessSuspended) {
  MakeLayer(40, 12);
  ITraceServices& s = TraceServices();
  s.SuspendTraceCheck();
  EXPECT_TRUE(IsTraceCheckSuspended());
  EXPECT_FALSE(PollBmpTrace());
  EXPECT_FALSE(IsTraceBuildRunning());
  s.ResumeTraceCheck();
  EXPECT_FALSE(IsTraceCheckSuspended());
  // Held from its start, the build cannot finish before the test has seen it; Release then lets it
  // run to a ready trace.
  THeldBuild held(true);
  EXPECT_TRUE(PollBmpTrace());
  EXPECT_TRUE(held.WaitStarted(1));
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  EXPECT_EQ(gFrameSet.State, TRS_READY);
}

TEST_F(TraceServicesTest, ThePeriodicCheckWaitsForAPictureAndTheEngravingMode) {
  TLayer& l = MakeLayer(40, 12);
  XOptions.Mode = MD_SURF;
  EXPECT_FALSE(PollBmpTrace());
  // The mode is put back first, so the second refusal is due to the missing picture alone.
  XOptions.Mode = MD_ENGRAVE;
  l.Img.AttachFile(nullptr);
  EXPECT_FALSE(PollBmpTrace());
  EXPECT_FALSE(IsTraceBuildRunning());
}

}  // namespace

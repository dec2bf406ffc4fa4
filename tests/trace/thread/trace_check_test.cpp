/*
 * Drives CheckIfBmpTraceExists through its outcomes: trace up to date, build started, nothing to
 * do, and refusal. Each test arranges a layer and options, calls the check, then reads the return
 * value together with the Reason and State left in gFrameSet. Builds run on another thread, so
 * shared fields are mostly read under gFrameSet.Lock, and a test waits for the build to end before
 * it expects TRS_READY. Held and counted builds make it possible to look at the moment in between
 * and to tell a reused trace from a new one.
 */
#include "trace/thread/trace_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/frame/options_dialog_state.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "support/installed_seam.h"
#include "support/test_clocks.h"
#include "trace/thread/trace_thread_test_env.h"

namespace {

// The lock ends on return, so the value is a snapshot that a running build may already have
// changed.
int Reason() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Reason;
}

int State() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.State;
}

int BmpFrames() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[TR_BMP].GetCount();
}

class TRunningWork final : public TNullWorkThreadServices {
 public:
  // Reports work only when asked with the flag set, so the "work running" case also proves that
  // the check passes true.
  bool IsWorkRunning(bool withResumeDialog) override { return withResumeDialog; }
};

using TraceCheckTest = TTraceThreadTest;

TEST_F(TraceCheckTest, SecondCallWithNothingChangedFindsTheTraceUpToDateAndStartsNothing) {
  TLayer& l = MakeLayer(40, 12);
  TCountedBuild counted;
  // A 1 here says only that a build was started; the frames exist once the wait below has
  // succeeded.
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  EXPECT_EQ(Reason(), TRC_STARTED);
  ASSERT_TRUE(WaitTraceBuildEnd());
  ASSERT_EQ(State(), TRS_READY);
  ASSERT_GT(BmpFrames(), 0);
  EXPECT_EQ(counted.Builds, 1);

  // Spoiled on purpose: without this, the time left by the first build would satisfy the last
  // expectation even if the second check wrote nothing.
  l.WorkTime = -1;
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  EXPECT_EQ(Reason(), TRC_UP_TO_DATE);
  EXPECT_FALSE(IsTraceBuildRunning());
  EXPECT_EQ(counted.Builds, 1);
  EXPECT_EQ(State(), TRS_READY);
  // The layer table learns the trace's time again.
  EXPECT_EQ(l.WorkTime, static_cast<int64_t>(gFrameSet.TimeMs));
}

TEST_F(TraceCheckTest, FlagOneBuildsAgainWithAnUnchangedKey) {
  MakeLayer(40, 12);
  TCountedBuild counted;
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(WaitTraceBuildEnd());
  ASSERT_EQ(State(), TRS_READY);

  EXPECT_EQ(CheckIfBmpTraceExists(TRACE_REBUILD, -1), 1);
  EXPECT_EQ(Reason(), TRC_STARTED);
  ASSERT_TRUE(WaitTraceBuildEnd());
  // State alone would read TRS_READY for a reused trace too; the count of 2 proves the rebuild.
  EXPECT_EQ(counted.Builds, 2);
  EXPECT_EQ(State(), TRS_READY);
}

TEST_F(TraceCheckTest, ChangingTheSpeedDuringABuildStopsItAndStartsANewOne) {
  TLayer& l = MakeLayer(40, 12);
  // This held build gives way to a stop request, as the second start shows: it comes before
  // Release is called.
  THeldBuild held(true);
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));
  EXPECT_TRUE(IsTraceBuildRunning());
  EXPECT_EQ(State(), TRS_BUILDING);

  l.Material.V = 4500;
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  EXPECT_EQ(Reason(), TRC_STARTED);
  ASSERT_TRUE(held.WaitStarted(2));
  EXPECT_EQ(State(), TRS_BUILDING);
  {
    std::lock_guard lock(gFrameSet.Lock);
    EXPECT_EQ(gFrameSet.V, 4500);
    // The flag that ended the first build must be down again, or the second would stop at once.
    EXPECT_FALSE(gFrameSet.StopFlag);
  }
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  EXPECT_EQ(State(), TRS_READY);
  // The finished trace carries the new speed in its key, so the same layer now needs no build.
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  EXPECT_EQ(Reason(), TRC_UP_TO_DATE);
}

TEST_F(TraceCheckTest, TheWidthLimitOfTheBoardFamily) {
  struct TCase {
    int board;
    int width;
    int result;
    int reason;
  };
  const std::vector<TCase> cases = {
      {0, 13337, 0, TRC_TOO_WIDE},
      {0, 13336, 1, TRC_STARTED},
      {1, 13337, 1, TRC_STARTED},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("board " + std::to_string(c.board) + " width " + std::to_string(c.width));
    // Runs the fixture afresh for each case, so no trace or option carries over; the layer must be
    // made after SetUp.
    TearDown();
    SetUp();
    XOptions.BoardIC = c.board;
    TLayer& l = MakeLayer(c.width, 2);
    EXPECT_EQ(CheckIfBmpTraceExists(0, -1), c.result);
    EXPECT_EQ(Reason(), c.reason);
    ASSERT_TRUE(WaitTraceBuildEnd());
    if (c.reason == TRC_TOO_WIDE) {
      EXPECT_EQ(State(), TRS_NONE);
      EXPECT_EQ(BmpFrames(), 0);
      EXPECT_EQ(l.WorkTime, -1);
      // Taken after State() and BmpFrames(), which lock the same mutex themselves.
      std::lock_guard lock(gFrameSet.Lock);
      EXPECT_EQ(gFrameSet.Layer, nullptr) << "the set is reset";
    } else {
      EXPECT_EQ(State(), TRS_READY);
    }
  }
}

TEST_F(TraceCheckTest, AWorkRegionOffThePictureIsEmpty) {
  TLayer& l = MakeLayer(40, 12);
  // At 1600 units a pixel this spans columns 100 to 120, while the picture has 40.
  Frame.SelectionRect = {100 * 1600, 0, 120 * 1600, 5 * 1600};
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 0);
  EXPECT_EQ(Reason(), TRC_EMPTY_RECT);
  EXPECT_FALSE(IsTraceBuildRunning());
  EXPECT_EQ(State(), TRS_NONE);
  // An empty region leaves a work time of 0, unlike the -1 of a picture that is too wide.
  EXPECT_EQ(l.WorkTime, 0);
}

// The result 1 does not promise a trace: callers need TRC_NOTHING to tell this case from a started
// or finished one.
TEST_F(TraceCheckTest, NothingToDoAnswersOneWithoutABuild) {
  struct TCase {
    const char* name;
    std::function<void()> arrange;
  };
  TRunningWork work;
  const std::vector<TCase> cases = {
      {"milling", [] { XOptions.Mode = MD_MILL; }},
      {"options dialog", [] { SetOptionsDialogOpen(true); }},
      {"work running", [&work] { gWorkThreadServices = &work; }},
  };
  // Put back at the end of each pass, since work is local to this test and the global pointer must
  // not outlive it.
  IWorkThreadServices* const installed = gWorkThreadServices;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MakeLayer(40, 12);
    c.arrange();
    EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
    EXPECT_EQ(Reason(), TRC_NOTHING);
    EXPECT_FALSE(IsTraceBuildRunning());
    SetOptionsDialogOpen(false);
    gWorkThreadServices = installed;
  }
}

TEST_F(TraceCheckTest, NoMainFrameIsNothingToDo) {
  MakeLayer(40, 12);
  gMainFrame = nullptr;
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  // Restored before the remaining checks, so that TearDown runs with the frame in place.
  gMainFrame = &Frame;
  EXPECT_EQ(Reason(), TRC_NOTHING);
  EXPECT_FALSE(IsTraceBuildRunning());
}

TEST_F(TraceCheckTest, ALayerThatCannotBeTracedFailsWithoutAReason) {
  struct TCase {
    const char* name;
    std::function<void(TLayer&)> spoil;
  };
  const std::vector<TCase> cases = {
      {"being loaded", [](TLayer& l) { l.Flags |= LF_LOADING; }},
      {"no step", [](TLayer& l) { l.Material.CpStep = 0; }},
      {"no curve table", [](TLayer& l) { l.Material.AC_A.DropTable(); }},
      {"vector", [](TLayer& l) { l.Flags = (l.Flags & ~LF_RASTER) | LF_VECTOR; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.spoil(MakeLayer(40, 12));
    EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 0);
    // TRC_STARTED comes with a result of 0 here, so the reason by itself does not prove that a
    // build is running.
    EXPECT_EQ(Reason(), TRC_STARTED);
    EXPECT_FALSE(IsTraceBuildRunning());
  }
}

TEST_F(TraceCheckTest, WithoutADocumentThereIsNoPicture) {
  MakeLayer(40, 12);
  gDoc = nullptr;
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 0);
  EXPECT_EQ(Reason(), TRC_NO_PICTURE);
  EXPECT_FALSE(IsTraceBuildRunning());
}

TEST_F(TraceCheckTest, ABuildThatCannotBeStoppedLeavesEverything) {
  TLayer& l = MakeLayer(40, 12);
  TScaledClock fast(10);
  // This build ignores the stop request and runs until Release, so the check has to give up on it.
  THeldBuild held(false);
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));

  l.Material.V = 4500;
  // Queued before the call because the message appears inside it.
  Ui.Answer(IDOK);
  EXPECT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 0);
  EXPECT_EQ(Reason(), TRC_NOT_STOPPED);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't stop calculating trajectory.");
  EXPECT_TRUE(IsTraceBuildRunning());
  EXPECT_EQ(State(), TRS_BUILDING);
  {
    std::lock_guard lock(gFrameSet.Lock);
    // The new speed of 4500 must not reach the set while the old build still works from it.
    EXPECT_EQ(gFrameSet.V, 3000) << "the key of the running build stays";
    EXPECT_EQ(gFrameSet.Layer, &l);
  }
  EXPECT_EQ(held.Started, 1);

  // Without the wait flag nobody is told.
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 0);
  EXPECT_EQ(Reason(), TRC_NOT_STOPPED);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  // Without this the build would never end and the wait below would fail.
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
}

TEST_F(TraceCheckTest, WaitingReturnsOnceTheBuildHasEnded) {
  MakeLayer(40, 12);
  // There is no WaitTraceBuildEnd here on purpose: the flag alone must make the call return with
  // the trace ready.
  EXPECT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
  EXPECT_EQ(State(), TRS_READY);
  EXPECT_GT(BmpFrames(), 0);
}

TEST_F(TraceCheckTest, TheThreadIsSetExactlyWhileTheBuildRuns) {
  MakeLayer(40, 12);
  THeldBuild held(true);
  EXPECT_FALSE(IsTraceBuildRunning());
  ASSERT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  ASSERT_TRUE(held.WaitStarted(1));
  EXPECT_TRUE(IsTraceBuildRunning());
  // A check with the same key while it runs starts nothing.
  EXPECT_EQ(CheckIfBmpTraceExists(0, -1), 1);
  EXPECT_EQ(Reason(), TRC_STARTED);
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  // Still one start after two checks, so the second one joined the running build instead of
  // replacing it.
  EXPECT_EQ(held.Started, 1);
  EXPECT_FALSE(IsTraceBuildRunning());
}

}  // namespace

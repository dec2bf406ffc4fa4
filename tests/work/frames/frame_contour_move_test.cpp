// The Frames panel's buttons that drive the machine along the contour: when they may be
// clicked, and what they ask of the running vector command through the worker's pause block.

#include <gtest/gtest.h>

#include <mutex>

#include "link/wire/mx_codes.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_contour_move.h"

namespace {

// Replaces the global contour list under its lock. The list is cleared in both cases; without
// frames it stays empty, which the buttons take as having no contour.
void InstallContour(bool withFrames) {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  list.Clear();
  if (!withFrames) return;
  list.kind = TR_CONT;
  list.InitArray();
  TFrame f{};
  for (int i = 0; i < 4; ++i) {
    // A start, two moves and an end: a small but complete contour.
    f.kind = i == 0 ? FRM_START : i == 3 ? FRM_END : FRM_MOVE;
    list.SetFrame(i, f);
  }
}

// The tests work on the global frame set and worker, so both are reset before and after each test.
// Otherwise a pause request or a stop flag would reach the next one.
class ContourMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFrameSet.Reset(false);
    gWorkThread.Reset();
    InstallContour(true);
  }
  void TearDown() override {
    gWorkThread.Reset();
    gFrameSet.Reset(false);
  }
  // Makes the worker look as if mcmd were running, or idle for 0. It only writes the state that
  // the buttons read, and no command is started.
  static void Run(int mcmd, bool paused, bool back = false) {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Flags.WorkRunning = mcmd != 0;
    gWorkThread.Command.MCmd = mcmd;
    gWorkThread.PauseBlock.VecPause = paused ? 1 : 0;
    gWorkThread.VecCtl.IsVecBack = back;
  }
  // Returns a copy taken under the lock, so that the fields checked together belong to one moment.
  static TPauseBlock Pause() {
    std::lock_guard lock(gWorkThread.WorkLock);
    return gWorkThread.PauseBlock;
  }
  TOptionsGuard Options;
};

TEST_F(ContourMoveTest, ButtonsFollowTheContourAndTheRunningCommand) {
  struct TCase {
    bool frames;
    int mcmd;  // 0: nothing runs
    TContourMoveButtons expected;
  };
  // The first value is for the moving buttons, the second for the speed. Both need a contour;
  // beyond that, moving needs the vector command, while speed is also allowed when idle.
  const TCase cases[] = {
      {true, 0, {false, true}},             // idle: only the speed may be set ahead
      {true, MCMD_VECTOR, {true, true}},    // the contour is followed
      {true, MCMD_ENGRAVE, {false, false}}, // another job runs
      {true, MCMD_MOVEPOS, {false, false}},
      {false, 0, {false, false}},           // no contour trace
      {false, MCMD_VECTOR, {false, false}},
  };
  for (const TCase& c : cases) {
    InstallContour(c.frames);
    Run(c.mcmd, false);
    EXPECT_EQ(ContourMoveButtons(), c.expected) << c.frames << " " << c.mcmd;
    // This looks at the command alone: in the last case it is true although there is no contour.
    EXPECT_EQ(IsVecCmdRunning(), c.mcmd == MCMD_VECTOR) << c.mcmd;
  }
}

// While the head moves, each of the three buttons only asks for a pause, whatever direction it
// stands for. Once paused, each resumes, and IsVecChDir is set only if the wanted direction
// differs from the one in IsVecBack.
TEST_F(ContourMoveTest, PauseForwardAndBackWriteThePauseBlock) {
  struct TCase {
    const char* what;
    bool paused;
    bool runningBack;
    int button;  // 0 pause, 1 forward, 2 back
    int pauseReq, resume, chDir;
  };
  const TCase cases[] = {
      {"pause while moving", false, false, 0, 1, 0, 0},
      {"pause while paused resumes", true, false, 0, 0, 1, 0},
      {"forward while moving pauses first", false, false, 1, 1, 0, 0},
      {"back while moving pauses first", false, true, 2, 1, 0, 0},
      {"forward resumes a forward move as it was", true, false, 1, 0, 1, 0},
      {"back turns a forward move", true, false, 2, 0, 1, 1},
      {"forward turns a backward move", true, true, 1, 0, 1, 1},
      {"back resumes a backward move as it was", true, true, 2, 0, 1, 0},
  };
  for (const TCase& c : cases) {
    // The requests of the case before would otherwise still stand in the pause block.
    gWorkThread.Reset();
    Run(MCMD_VECTOR, c.paused, c.runningBack);
    if (c.button == 0)
      ContourPause();
    else
      ContourMove(c.button == 2);
    const TPauseBlock p = Pause();
    EXPECT_EQ(p.IsPauseReq, c.pauseReq) << c.what;
    EXPECT_EQ(p.MxResumeFlag, c.resume) << c.what;
    EXPECT_EQ(p.IsVecChDir, c.chDir) << c.what;
  }
}

TEST_F(ContourMoveTest, NothingIsAskedOfAnotherCommandOrWithoutAContour) {
  for (const bool frames : {true, false}) {
    InstallContour(frames);
    gWorkThread.Reset();
    // Each pass breaks one condition: first a contour with an engraving running, then a vector
    // command with no contour. Paused is set, so a button that did act would show up as a resume.
    Run(frames ? MCMD_ENGRAVE : MCMD_VECTOR, true);
    ContourPause();
    ContourMove(true);
    ContourStop();
    const TPauseBlock p = Pause();
    EXPECT_EQ(p.IsPauseReq + p.MxResumeFlag + p.IsVecChDir, 0) << frames;
    EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag) << frames;
  }
  // Both conditions hold now, so the stop must get through. This shows that the checks above did
  // not pass just because ContourStop does nothing.
  Run(MCMD_VECTOR, false);
  InstallContour(true);
  ContourStop();
  EXPECT_TRUE(gWorkThread.Flags.StopWorkFlag);
}

// The answer is the state after the click, true for fast. Slow uses the override from the options,
// here 35, and fast uses 100.
TEST_F(ContourMoveTest, SpeedToggleSetsTheRunningCommandAndPostsTheChange) {
  XOptions.VContourOvr = 35;
  // Idle: only the flag the next contour command starts with.
  EXPECT_TRUE(ToggleContourSpeed());
  EXPECT_TRUE(IsContourFast());
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), 0);
  // Running: the command's override follows, and the worker is told.
  Run(MCMD_VECTOR, false);
  // The flag was fast from the idle click, so this click goes back to slow: the override becomes
  // 35 and MTH_SPEED is posted to the worker.
  EXPECT_FALSE(ToggleContourSpeed());
  EXPECT_EQ(gWorkThread.CmdBlock.Ovr, 35);
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load() & MTH_SPEED, MTH_SPEED);
  EXPECT_TRUE(ToggleContourSpeed());
  EXPECT_EQ(gWorkThread.CmdBlock.Ovr, 100);
  // Without a contour the flag stays.
  InstallContour(false);
  // The answer is again true because nothing was toggled, not because the speed was switched on.
  EXPECT_TRUE(ToggleContourSpeed());
  EXPECT_TRUE(IsContourFast());
}

}  // namespace

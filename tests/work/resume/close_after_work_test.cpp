// Save & Exit while work runs: the stop goes to the work thread through its flags, the window's
// idle pass keeps going while the thread answers, the job is saved as a Save & Exit record
// once the thread has ended, and the window is asked to close, within the caps also when no
// thread answers.

#include "work/resume/close_after_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "common/frame/clock.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"

namespace {

// The window as Save & Exit sees it: the idle pass runs the test's hook; what was asked of it
// is counted.
class TSaveExitFrame final : public TNullWorkFrame {
 public:
  TSaveExitFrame() { SetWorkFrame(this); }
  ~TSaveExitFrame() override { SetWorkFrame(nullptr); }
  TSaveExitFrame(const TSaveExitFrame&) = delete;
  TSaveExitFrame& operator=(const TSaveExitFrame&) = delete;

  void RunIdleStep() override {
    ++IdleSteps;
    // The work thread needs the work lock to answer: none may be held across the wait.
    std::unique_lock lock(gWorkThread.WorkLock, std::try_to_lock);
    if (!lock.owns_lock()) LockHeldInIdle = true;
    lock = {};
    if (Idle) Idle();
  }
  void SetWaitCursor(bool on) override { (on ? CursorOn : CursorOff)++; }
  void PostCloseFrame() override {
    ++Closes;
    SavesAtClose = gWorkExec.WorkStateSaveCount;
    ElapsedAtClose = Clock().TickMs();
  }
  void CloseRsErrorDlg() override { ++RsErrorCloses; }

  std::function<void()> Idle;
  int IdleSteps = 0;
  bool LockHeldInIdle = false;
  int CursorOn = 0, CursorOff = 0;
  int Closes = 0;
  uint32_t SavesAtClose = 0;
  uint32_t ElapsedAtClose = 0;
  int RsErrorCloses = 0;
};

class CloseAfterWorkTest : public ::testing::Test {
 protected:
  // A milling job, whose record needs no picture, is saved into the data folder of a fresh home.
  CloseAfterWorkTest() {
    gWorkThread.Reset();
    ResetWorkExec();
    XOptions.Mode = MD_MILL;
  }
  TTempHome Home;
  TOptionsGuard Options;
  ~CloseAfterWorkTest() override {
    gWorkThread.Reset();
    ResetWorkExec();
  }
  // A job paused at the controller, as the pause dialog sees it.
  void PausedJob() {
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    w.Flags.WorkRunning = true;
    w.PauseBlock.MxPauseFlag = 1;
    w.PauseBlock.RasterPause = 1;
    w.PauseBlock.IsPauseReq = 1;
    w.PauseBlock.StateEventMask = 0x40;
  }
  // The work thread's answer to the request and its end, as its work loop gives them.
  static void AnswerAndEnd() {
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    if (!w.Flags.IsShutdownReq) return;
    w.Flags.IsShutdown = true;
    w.Flags.IsShutdownReq = false;
    w.Flags.WorkRunning = false;
    w.Flags.IsFinished = true;
  }

  TManualClock Time;
  TSaveExitFrame Frame;
};

TEST_F(CloseAfterWorkTest, AThreadThatAnswersIsStoppedThenTheJobIsSavedAndTheWindowClosed) {
  PausedJob();
  TWorkThread& w = gWorkThread;
  w.Handshake.IsRsErrDlgShown = true;
  w.Handshake.RsErrDlgText = 820;
  w.Handshake.RsErrDlgCode = 5;
  TPauseBlock atFirstIdle;
  bool requestSeen = false;
  Frame.Idle = [&] {
    if (Frame.IdleSteps == 1) {
      std::lock_guard lock(w.WorkLock);
      atFirstIdle = w.PauseBlock;
      requestSeen = w.Flags.IsShutdownReq;
    }
    EXPECT_EQ(gWorkExec.WorkStateSaveCount, 0u) << "nothing is saved while the thread runs";
    // The thread answers at its third poll.
    if (Frame.IdleSteps == 3) AnswerAndEnd();
  };

  CloseAfterWork();

  EXPECT_TRUE(requestSeen);
  // The pause is given up: nothing resumes the job, no pause dialog comes back.
  EXPECT_EQ(atFirstIdle, TPauseBlock{});
  EXPECT_EQ(Frame.RsErrorCloses, 1);
  EXPECT_FALSE(w.Handshake.IsRsErrDlgShown);
  EXPECT_EQ(w.Handshake.RsErrDlgText, 0);
  EXPECT_EQ(w.Handshake.RsErrDlgCode, 0u);
  EXPECT_EQ(Frame.IdleSteps, 3);
  EXPECT_FALSE(Frame.LockHeldInIdle);
  EXPECT_TRUE(w.Flags.IsShutdown);
  EXPECT_FALSE(w.Flags.StopWorkFlag) << "the thread answered: no Stop";
  // Saved once, after the thread had ended, before the close.
  EXPECT_EQ(Frame.SavesAtClose, 1u);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
  EXPECT_EQ(Frame.Closes, 1);
  EXPECT_EQ(Frame.CursorOn, 1);
  EXPECT_EQ(Frame.CursorOff, 1);
  EXPECT_LT(Frame.ElapsedAtClose, CLOSE_AFTER_WORK_STOP_MS);
}

TEST_F(CloseAfterWorkTest, TheWaitHoldsNoLockTheWorkThreadNeeds) {
  PausedJob();
  TWorkThread& w = gWorkThread;
  // A real thread answers under the work lock once it sees the request.
  std::thread worker([] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!gWorkThread.Flags.IsShutdownReq && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    AnswerAndEnd();
  });
  // The first idle pass gives the thread all the time it needs (the manual clock stands still).
  Frame.Idle = [&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (w.Flags.WorkRunning && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };

  CloseAfterWork();
  worker.join();

  EXPECT_EQ(Frame.IdleSteps, 1);
  EXPECT_TRUE(w.Flags.IsShutdown);
  EXPECT_FALSE(w.Flags.StopWorkFlag);
  EXPECT_EQ(Frame.SavesAtClose, 1u);
  EXPECT_EQ(Frame.Closes, 1);
}

TEST_F(CloseAfterWorkTest, WithNoWorkLeftItSavesAndClosesAtOnce) {
  CloseAfterWork();
  EXPECT_EQ(Frame.IdleSteps, 0);
  EXPECT_EQ(Frame.SavesAtClose, 1u);
  EXPECT_EQ(Frame.Closes, 1);
  EXPECT_EQ(Frame.ElapsedAtClose, 0u);
  // Nothing answered the request: it does not stop the next command.
  EXPECT_FALSE(gWorkThread.Flags.IsShutdownReq);
  EXPECT_FALSE(gWorkThread.Flags.StopWorkFlag);
}

TEST_F(CloseAfterWorkTest, AThreadThatNeverAnswersIsStoppedAndLeftWithinTheCaps) {
  PausedJob();
  TWorkThread& w = gWorkThread;

  CloseAfterWork();

  EXPECT_GT(Frame.IdleSteps, 0);
  EXPECT_TRUE(w.Flags.StopWorkFlag);
  EXPECT_TRUE(w.Flags.IsShutdown) << "the close does not wait for the thread";
  EXPECT_FALSE(w.Flags.IsShutdownReq);
  EXPECT_EQ(Frame.SavesAtClose, 1u);
  EXPECT_EQ(Frame.Closes, 1);
  EXPECT_GE(Frame.ElapsedAtClose, CLOSE_AFTER_WORK_STOP_MS + CLOSE_AFTER_WORK_SETTLE_MS);
  EXPECT_LE(Frame.ElapsedAtClose,
            CLOSE_AFTER_WORK_STOP_MS + CLOSE_AFTER_WORK_SETTLE_MS + CLOSE_AFTER_WORK_STEP_MS);
}

TEST_F(CloseAfterWorkTest, ACallFromTheIdlePassItDrivesDoesNothing) {
  PausedJob();
  Frame.Idle = [&] {
    EXPECT_TRUE(IsClosingAfterWork());
    CloseAfterWork();
    AnswerAndEnd();
  };
  CloseAfterWork();
  EXPECT_FALSE(IsClosingAfterWork());
  EXPECT_EQ(Frame.IdleSteps, 1);
  EXPECT_EQ(Frame.Closes, 1);
  EXPECT_EQ(gWorkExec.WorkStateSaveCount, 1u);
}

}  // namespace

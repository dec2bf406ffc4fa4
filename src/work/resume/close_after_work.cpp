#include "work/resume/close_after_work.h"

#include <mutex>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "work/frame/work_frame.h"
#include "work/monitor/work_boxes.h"
#include "work/wstate/work_state_build.h"

namespace {

bool gCloseAfterWorkRuns = false;

// The request to stop and the pause handshake given up: the work loop stops the controller
// at its next round and answers with IsShutdown.
void CloseAfterWorkRequestStop() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  w.Flags.IsShutdownReq = true;
  TPauseBlock& p = w.PauseBlock;
  p.MxPauseFlag = 0;
  p.MxResumeFlag = 0;
  p.RasterPause = 0;
  p.VecPause = 0;
  p.IsPauseReq = 0;
  p.StateEventMask = 0;
}

bool CloseAfterWorkExpired(uint32_t start, uint32_t limitMs) {
  return Clock().TickMs() - start >= limitMs;
}

}  // namespace

bool IsClosingAfterWork() { return gCloseAfterWorkRuns; }

void CloseAfterWork() {
  if (gCloseAfterWorkRuns) return;
  gCloseAfterWorkRuns = true;
  TWorkThread& w = gWorkThread;
  WorkFrame().SetWaitCursor(true);
  if (IsLogOn()) w.LogUi("CloseAfterWork()\n");
  CloseAfterWorkRequestStop();
  if (w.Handshake.IsRsErrDlgShown) CloseRsErrorDlg();

  const uint32_t stopStart = Clock().TickMs();
  // The idle pass shows the stop and, once the thread has ended, finishes its command.
  while (!w.Flags.IsShutdown && IsWorkRunning(false) &&
         !CloseAfterWorkExpired(stopStart, CLOSE_AFTER_WORK_STOP_MS)) {
    WorkFrame().RunIdleStep();
    Clock().SleepMs(CLOSE_AFTER_WORK_STEP_MS);
  }
  while (IsWorkRunning(false) && !CloseAfterWorkExpired(stopStart, CLOSE_AFTER_WORK_STOP_MS))
    Clock().SleepMs(CLOSE_AFTER_WORK_STEP_MS);
  if (IsWorkRunning(false)) {
    // No answer within the time (a machine that kept working never paused): the thread stops
    // the controller as the Stop button does.
    w.Flags.StopWorkFlag = true;
    if (IsLogOn()) w.LogUi("CloseAfterWork(): the work thread did not answer, stop\n");
  }

  BuildWorkState(1);

  const uint32_t settleStart = Clock().TickMs();
  while (IsWorkRunning(false) && !CloseAfterWorkExpired(settleStart, CLOSE_AFTER_WORK_SETTLE_MS))
    Clock().SleepMs(CLOSE_AFTER_WORK_STEP_MS);
  // A thread still there fails its next exchange and ends; the close does not wait for it.
  if (IsWorkRunning(false)) w.Flags.IsShutdown = true;
  // A request nobody answered must not stop the next command.
  w.Flags.IsShutdownReq = false;
  WorkFrame().SetWaitCursor(false);
  WorkFrame().PostCloseFrame();
  gCloseAfterWorkRuns = false;
}

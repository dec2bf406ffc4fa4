// The thread object of the remote keyboard (RKbdThread): its start, the stop the panel asks for
// and the join.

#include "link/worker/rkbd_thread.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "common/system/thread_priority.h"
#include "link/worker/work_thread.h"

namespace {

constexpr uint32_t RKBD_STOP_STEP_MS = 10;

class TRKbdThreadHolder {
 public:
  // At exit a thread that still runs is stopped and joined, so that none outlives the worker.
  ~TRKbdThreadHolder() {
    if (!Thread.joinable()) return;
    gWorkThread.RKbd.RKbdStopFlag = true;
    gWorkThread.Flags.IsShutdown = true;
    Thread.join();
  }
  bool Start() {
    std::lock_guard lock(Lock);
    if (gWorkThread.RKbd.IsRKbdThread) return false;
    if (Thread.joinable()) Thread.join();
    gWorkThread.RKbd.IsRKbdThread = true;
    try {
      Thread = std::thread([] {
        RaiseLinkThreadPriority();
        RKbdThreadProc();
      });
    } catch (const std::system_error&) {
      gWorkThread.RKbd.IsRKbdThread = false;
      return false;
    }
    return true;
  }
  void Join() {
    std::lock_guard lock(Lock);
    if (Thread.joinable()) Thread.join();
  }

 private:
  std::mutex Lock;
  std::thread Thread;
};

TRKbdThreadHolder& Holder() {
  static TRKbdThreadHolder holder;
  return holder;
}

}  // namespace

bool StartRKbdThread() { return Holder().Start(); }

bool StopRKbdThread(uint32_t waitMs) {
  TWorkThread& w = gWorkThread;
  if (!w.RKbd.IsRKbdThread) {
    Holder().Join();
    return true;
  }
  {
    std::lock_guard lock(w.WorkLock);
    w.RKbd.RKbdStopFlag = true;
  }
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  while (w.RKbd.IsRKbdThread && clock.TickMs() - start < waitMs) clock.SleepMs(RKBD_STOP_STEP_MS);
  const bool ended = !w.RKbd.IsRKbdThread;
  if (!ended) {
    // Shut the link for the thread: every further PC command fails at once, so the exchange
    // under way is the last and ends within its report time-out.
    w.Flags.IsShutdown = true;
    char line[96];
    std::snprintf(line, sizeof line, "Remote keyboard thread did not stop in %u ms, link shut\n",
                  static_cast<unsigned>(waitMs));
    w.LogUi(line);
  }
  Holder().Join();
  std::lock_guard lock(w.WorkLock);
  if (!ended) w.Flags.IsShutdown = false;
  w.Command.MCmd = 0;
  w.RKbd.RKbdExitReq = false;
  w.RKbd.IsRKbdMgStream = false;
  w.RKbd.IsRKbdLinked = false;
  w.RKbd.RKbdStopFlag = false;
  w.RKbd.IsRKbdThread = false;
  return ended;
}

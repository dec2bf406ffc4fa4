#include "link/worker/start_work.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "common/options/options_record.h"
#include "common/system/thread_priority.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"
#include "link/worker/work_thread_wait.h"

namespace {

constexpr uint32_t START_WAIT_MS = 2000;
constexpr int FAST_POLL_PERIOD_MS = 40;

// The thread of the last command. At exit a thread that still runs is told to shut down and
// waited for, so that none outlives the worker object.
class TWorkWinThread {
 public:
  ~TWorkWinThread() {
    if (!Thread.joinable()) return;
    gWorkThread.Flags.IsShutdown = true;
    Thread.join();
  }
  void Join() {
    std::lock_guard lock(Lock);
    if (Thread.joinable()) Thread.join();
  }
  bool Start() {
    std::lock_guard lock(Lock);
    try {
      Thread = std::thread([] {
        RaiseLinkThreadPriority();
        WorkThreadProc();
      });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

 private:
  std::mutex Lock;
  std::thread Thread;
};

TWorkWinThread& WorkWinThread() {
  static TWorkWinThread thread;
  return thread;
}

}  // namespace

bool StartWorkThread(int mcmd, int port) {
  TWorkThread& w = gWorkThread;
  if (!WaitWorkThreadEnd(START_WAIT_MS, mcmd, false)) return false;
  JoinWorkThread();
  {
    std::lock_guard lock(w.WorkLock);
    w.Opt = XOptions;
    if (port != MX_PORT_OF_OPTIONS) w.Opt.MxPort = port;
    if (w.Command.EditBoardIC >= 0) {
      w.Opt.BoardIC = w.Command.EditBoardIC;
      w.Opt.DriveIC = w.Command.EditDriveIC;
    }
    w.Command.MCmd = mcmd;
    w.Results.MCmdExitCode = EXIT_UNKNOWN;
    w.Flags.StopWorkFlag = false;
    w.Handshake.RsErrStopFlag = false;
    w.Link.PollPeriodMs =
        mcmd == MCMD_SURF || mcmd == MCMD_TEST ? FAST_POLL_PERIOD_MS : DEFAULT_POLL_PERIOD_MS;
    if (!w.Flags.IsModal) w.Handshake.IsEscRemoteDlgAllowed = true;
    w.Flags.StartPending = true;
  }
  if (WorkWinThread().Start()) return true;
  w.Flags.StartPending = false;
  return false;
}

void JoinWorkThread() { WorkWinThread().Join(); }

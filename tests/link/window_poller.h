#pragma once
// Stands in for the main window while a machine command runs: a thread that makes, every few
// milliseconds, the calls the window makes on each poll of the worker (command enabling, the
// window title, the work status shown, the layer being worked on, the busy check before a new
// command), and times what each call spent waiting (support/blocked_time.h), apart from the
// processor time a loaded machine withheld. The longest wait is the longest the window would
// have stood still waiting for the worker.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "link/worker/work_thread.h"
#include "link/services/work_thread_services.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_enabling.h"
#include "shell/window_title.h"
#include "support/blocked_time.h"

class TWindowPoller {
 public:
  TWindowPoller() : Worker([this] { Run(); }) {}
  ~TWindowPoller() { Stop(); }
  TWindowPoller(const TWindowPoller&) = delete;
  TWindowPoller& operator=(const TWindowPoller&) = delete;

  void Stop() {
    Ending = true;
    if (Worker.joinable()) Worker.join();
  }
  // The longest wait of a single call in milliseconds, and which call it was.
  double LongestMs() {
    std::lock_guard lock(ResultLock);
    return Longest;
  }
  std::string LongestCall() {
    std::lock_guard lock(ResultLock);
    return LongestName;
  }

 private:
  template <typename TCall>
  void Time(const char* name, TCall call) {
    const double start = ThreadBlockedMs();
    call();
    const double waited = ThreadBlockedMs() - start;
    std::lock_guard lock(ResultLock);
    if (waited > Longest) {
      Longest = waited;
      LongestName = name;
    }
  }
  void Run() {
    TWorkThreadServices services;
    while (!Ending) {
      Time("GetCmdState", [] { (void)GetCmdState(); });
      Time("GetTitleState", [] { (void)GetTitleState(); });
      Time("GetWorkStatus", [] { (void)gWorkThread.GetWorkStatus(); });
      Time("GetWorkLyrSlot", [&services] { (void)services.GetWorkLyrSlot(); });
      Time("IsWorkThreadBusy", [] { (void)IsWorkThreadBusy(true, false); });
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::atomic<bool> Ending{false};
  std::mutex ResultLock;
  double Longest = 0;
  std::string LongestName = "none";
  std::thread Worker;  // last: starts once everything above exists
};

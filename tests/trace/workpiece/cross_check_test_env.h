#pragma once
// What the tests of the crossing check share: the default workpiece contour, outlines, a
// bounded wait for the worker thread, and the checker put back to no worker around each test.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "trace/workpiece/stone_cross_check.h"

// The default 400 x 600 mm workpiece contour; segment 2 is its right edge (x = 400000).
inline const std::vector<Txy> kCrossStone = {
    {-1, -1}, {400000, -1}, {400000, 600000}, {-1, 600000}, {-1, -1}};

// A closed rectangle from (0, 0) to (w, h), micrometres from the layer's origin.
inline std::vector<Txy> CrossRect(int32_t w, int32_t h) {
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

// Polls until the condition holds, for as long as a loaded machine may need: false when it
// never did.
inline bool PollCrossCheck(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The worker has taken the last request and waits again: the pass it ran has ended.
inline bool CrossCheckSettled() {
  std::lock_guard lock(gStoneCrossCheck.Lock);
  return gStoneCrossCheck.IsIdle && !gStoneCrossCheck.IsGo;
}

// Holds the worker before the scan of each pass it begins from waiting (a restart within a scan
// passes by), until released or destroyed, so that the worker cannot end whatever Stop waits
// for: made before the request to hold. The hook shares the hold's state, which lives on while
// the worker is still leaving the hook.
class TCrossPassHold {
 public:
  TCrossPassHold() : State(std::make_shared<TState>()) {
    gStoneCrossCheck.SetPassHook([state = State] {
      std::unique_lock lock(state->Mutex);
      state->Held = true;
      state->Changed.notify_all();
      state->Changed.wait(lock, [&] { return state->Released; });
    });
  }
  ~TCrossPassHold() {
    Release();
    gStoneCrossCheck.SetPassHook({});
  }
  TCrossPassHold(const TCrossPassHold&) = delete;
  TCrossPassHold& operator=(const TCrossPassHold&) = delete;

  // Waits, as long as a loaded machine may need, for the worker to reach the hold.
  bool WaitHeld() {
    std::unique_lock lock(State->Mutex);
    return State->Changed.wait_for(lock, std::chrono::seconds(10), [&] { return State->Held; });
  }
  void Release() {
    std::lock_guard lock(State->Mutex);
    State->Released = true;
    State->Changed.notify_all();
  }

 private:
  struct TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Held = false;
    bool Released = false;
  };
  std::shared_ptr<TState> State;
};

// No worker and nothing found before and after the test; Stop waits as long as a loaded machine
// may need for the worker to end.
class TCrossCheckGuard {
 public:
  TCrossCheckGuard() {
    gStoneCrossCheck.StopWaitMs = 10000;
    Clear();
  }
  ~TCrossCheckGuard() {
    Clear();
    gStoneCrossCheck.StopWaitMs = 500;
  }
  TCrossCheckGuard(const TCrossCheckGuard&) = delete;
  TCrossCheckGuard& operator=(const TCrossCheckGuard&) = delete;

 private:
  static void Clear() {
    gStoneCrossCheck.Stop();
    gStoneCrossCheck.Reset(true);
  }
};

#pragma once
// Runs the event loop for a while, so that timers and queued events of the window under test run.

#include <QEventLoop>
#include <QTimer>
#include <chrono>

inline void RunLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop in slices of 5 ms until the condition holds; false when that took longer
// than the limit (real time). An event loop of its own, as the application's: it blocks between
// events, which is when an idle hook runs its pass.
template <typename TCond>
bool RunLoopUntil(TCond done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    RunLoop(5);
    if (std::chrono::steady_clock::now() > end) return false;
  }
  return true;
}

// The same after one slice run first, for a condition that holds until what the test just
// asked for has begun (a task the next idle pass starts).
template <typename TCond>
bool RunLoopThenUntil(TCond done, std::chrono::milliseconds limit) {
  RunLoop(5);
  return RunLoopUntil(done, limit);
}

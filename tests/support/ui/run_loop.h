#pragma once
// Runs the event loop for a while, so that timers and queued events of the window under test run.

#include <QEventLoop>
#include <QTimer>

inline void RunLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

/*
 * Links the event dispatcher's aboutToBlock signal to a single-shot timer that runs the step, with
 * JustRan keeping one pass from arming the next.
 */
#include "shell/ui/idle_hook.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

CIdleHook::CIdleHook(std::function<void()> step, QObject* parent)
    : QObject(parent), Step(std::move(step)) {
  Timer.setSingleShot(true);
  Timer.setInterval(0);
  connect(&Timer, &QTimer::timeout, this, &CIdleHook::RunStep);
  connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
          this, &CIdleHook::AboutToBlock);
}

void CIdleHook::AboutToBlock() {
  if (JustRan) {
    JustRan = false;
    return;
  }
  if (!Timer.isActive()) Timer.start();
}

void CIdleHook::RunStep() {
  // Set ahead of the early returns, so a pass that skips the step also lets the loop block.
  JustRan = true;
  if (QApplication::activeModalWidget() != nullptr) return;
  if (QThread::currentThread()->loopLevel() > 1) return;
  Step();
}

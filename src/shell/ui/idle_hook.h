#pragma once
// The idle pass of the user-interface thread: a step that runs each time the event queue has
// been worked off, before the thread waits for the next event. It is a zero-interval timer
// armed when the event loop is about to block; after the step ran, the loop blocks until a
// new event comes, so an idle program does not spin. The step is left out while a modal
// window or a nested event loop runs: those wait for something of their own.

#include <QObject>
#include <QTimer>
#include <functional>

class CIdleHook final : public QObject {
  Q_OBJECT
 public:
  explicit CIdleHook(std::function<void()> step, QObject* parent = nullptr);

 private:
  void AboutToBlock();
  void RunStep();

  std::function<void()> Step;
  QTimer Timer;
  // The step has just run: the next wait is a real one.
  bool JustRan = false;
};

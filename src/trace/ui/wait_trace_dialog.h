#pragma once
// The modal wait box "Building trace" (224): shows the progress of the raster trace's build and
// the time since it started, and closes by itself with OK once the build no longer runs (done,
// failed or stopped). Its Close button asks whether to give up waiting; on Yes the box closes
// without stopping the build, which goes on in the background.

#include <QDialog>
#include <QTimer>

#include "trace/thread/trace_wait.h"

class CDlgWaitTrace final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWaitTrace(QWidget* parent);

  // Close: asks "Do you want to cancel working path calculation?"; Yes ends with 2, No keeps
  // waiting.
  void reject() override;
  // Each 100 ms: the progress and time lines, and the end with 1 once the build has left
  // state 1. Public so that a test steps the box without waiting on its timer.
  void OnTimer();

 private:

  QTimer Timer;
};

// The wait of the running program: the wait box over the main window.
class CQtTraceWait final : public ITraceWait {
 public:
  explicit CQtTraceWait(QWidget* owner) : Owner(owner) {}
  int WaitForTrace() override;

 private:
  QWidget* Owner;
};

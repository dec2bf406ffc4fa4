/*
 * Waits for the trace build by polling: a 100 ms timer refreshes two text lines and looks at the
 * shared gFrameSet.State. The box ends with IDOK when the state is no longer TRS_BUILDING, or with
 * IDCANCEL when the user gives up, and WaitForTrace turns these into 1 and 0.
 */
#include "trace/ui/wait_trace_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <mutex>

#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "trace/frame_set.h"
#include "trace/thread/wait_trace_text.h"

namespace {

constexpr int kTimerMs = 100;
constexpr int kProgressLine = 1277;
constexpr int kElapsedLine = 1279;
constexpr int kCloseButton = 2;
constexpr int kCancelQuestion = 769;

}  // namespace

CDlgWaitTrace::CDlgWaitTrace(QWidget* parent) : QDialog(parent) {
  setObjectName("224");
  setWindowTitle("Building trace");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Please wait while building trace...", this));
  auto* progress = new QLabel(this);
  progress->setObjectName(QString::number(kProgressLine));
  layout->addWidget(progress);
  auto* elapsed = new QLabel("00:00", this);
  elapsed->setObjectName(QString::number(kElapsedLine));
  layout->addWidget(elapsed);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
  close->setObjectName(QString::number(kCloseButton));
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgWaitTrace::reject);
  layout->addWidget(buttons);
  connect(&Timer, &QTimer::timeout, this, &CDlgWaitTrace::OnTimer);
  Timer.start(kTimerMs);
}

// The lines are refreshed before the state is checked, so the last tick still shows the latest
// progress.
void CDlgWaitTrace::OnTimer() {
  const TWaitTraceProgress p = ReadWaitTraceProgress(Clock().TickMs());
  SetDlgItemTextIfChanged(this, kProgressLine, QString::fromStdString(FormatWaitTraceStep(p)));
  SetDlgItemTextIfChanged(this, kElapsedLine,
                          QString::fromStdString(FormatWaitTraceTime(p.ElapsedMs)));
  bool building = false;
  {
    // The lock covers only the read of the state; done() runs after it is released.
    std::lock_guard lock(gFrameSet.Lock);
    building = gFrameSet.State == TRS_BUILDING;
  }
  if (!building) {
    Timer.stop();
    done(IDOK);
  }
}

// Escape and the window's close button also arrive here through QDialog, so they ask the same
// question.
void CDlgWaitTrace::reject() {
  if (YesNoDialogId(kCancelQuestion, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  Timer.stop();
  done(IDCANCEL);
}

int CQtTraceWait::WaitForTrace() {
  CDlgWaitTrace box(Owner);
  // A 1 says only that the build has ended, not that it succeeded.
  return box.exec() == IDOK ? 1 : 0;
}

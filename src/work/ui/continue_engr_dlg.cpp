/*
 * Builds the dialog and fills its coordinate text in the constructor, from the worker's last end
 * position and the workpiece zero point. After that it closes in one of two ways: OnContinue
 * accepts and then starts the task, while reject gives the continue up before closing. Both end in
 * the destructor, which redraws the work view.
 */
#include "work/ui/continue_engr_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <mutex>

#include "common/ui/dialog_texts.h"
#include "link/worker/work_thread.h"
#include "work/frame/work_frame.h"
#include "work/resume/continue_actions.h"
#include "work/resume/continue_texts.h"

namespace {

// The coordinate label is created with this pattern, and its text is read back as the format, so a
// changed wording must keep the placeholders and their order.
constexpr const char* kContinueEngrFormat = "Frame: %d, coords: x = %.1lf, y = %.1lf %s";

QLabel* ContinueEngrText(QWidget* dialog, QVBoxLayout* box, int id, const QString& text) {
  auto* label = new QLabel(text, dialog);
  label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  box->addWidget(label);
  return label;
}

}  // namespace

CDlgWContinueEngr::CDlgWContinueEngr(int32_t frame, QWidget* frame_window) : QDialog(frame_window) {
  setObjectName("222");
  setWindowTitle("Continue working");
  // Qt deletes the dialog on closing, so it must be created with new and not be used by its
  // creator afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* box = new QVBoxLayout(this);
  ContinueEngrText(this, box, 1273, "Check if work head position is right.");
  QLabel* coords = ContinueEngrText(this, box, 1863, kContinueEngrFormat);
  ContinueEngrText(this, box, 1275, "Press \"Continue\" button to start engrave.");
  ContinueEngrText(this, box, 1276,
                   "If you need to correct the position press \"Cancel\" button. You can move "
                   "work head manually using \"Frames\" panel. Then start engrave from "
                   "\"Frames\" panel.");
  auto* buttons = new QHBoxLayout;
  auto* go = new QPushButton("Continue", this);
  go->setObjectName("6");
  go->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  buttons->addStretch();
  buttons->addWidget(go);
  buttons->addWidget(cancel);
  box->addLayout(buttons);
  connect(go, &QPushButton::clicked, this, &CDlgWContinueEngr::OnContinue);
  connect(cancel, &QPushButton::clicked, this, &CDlgWContinueEngr::reject);

  ResumePos = InitContinueEngr(frame);
  TMxState end;
  {
    // The state is copied under the lock, so that the formatting and the frame call below run
    // without holding up the worker.
    std::lock_guard lock(gWorkThread.WorkLock);
    end = gWorkThread.Results.MCmdEndCoords.State;
  }
  coords->setText(QString::fromStdString(FormatContinueEngrText(
      coords->text().toStdString(), frame, end, WorkFrame().GetWZero())));
  adjustSize();
  PlaceDialogOnFrame(this, frame_window);
}

// The view drops what the dialog had it show.
CDlgWContinueEngr::~CDlgWContinueEngr() { WorkFrame().RedrawWorkView(); }

// The dialog is closed before the command starts. Its deletion waits for the event loop, so this
// method can still finish.
void CDlgWContinueEngr::OnContinue() {
  accept();
  ContinueEngrGo();
}

// The Cancel button, Esc and the window's close button all lead here, so the cancelling stands in
// this one place; accept() does not pass through it.
void CDlgWContinueEngr::reject() {
  CancelContinueEngr();
  QDialog::reject();
}

/*
 * Builds a parentless box with fixed captions and two changing texts, and refills those two from
 * the work thread's handshake record. Both texts start empty and get their words from the first
 * Refresh. Data comes in through Refresh, which copies code and state under WorkLock, and the
 * answer goes back through a flag in the same record.
 */
#include "work/ui/rs_error_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <mutex>

#include "common/ui/dialog_texts.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "work/dialogs/rs_error_texts.h"

namespace {

constexpr int kErrorText = 1075;
constexpr int kStateText = 1081;

QLabel* AddText(QDialog* dialog, QGridLayout* grid, int id, const char* text, int row,
                int column) {
  auto* label = new QLabel(text, dialog);
  label->setObjectName(QString::number(id));
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

CDlgRsError::CDlgRsError(QWidget* over) : QDialog(nullptr) {
  setObjectName("149");
  // Closing deletes the object, so a pointer kept to the box must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(RsErrorCaption(gWorkThread.Opt.MxPort)));
  auto* grid = new QGridLayout(this);
  AddText(this, grid, 1073, "Error type:", 0, 0);
  AddText(this, grid, kErrorText, "", 0, 1)->setMinimumWidth(280);
  AddText(this, grid, 1078, "State:", 1, 0);
  AddText(this, grid, kStateText, "", 1, 1);
  AddText(this, grid, 1071, "Press \"Stop\" key to stop work.", 2, 0);
  auto* stop = new QPushButton("Stop", this);
  stop->setObjectName("1083");
  grid->addWidget(stop, 2, 1, Qt::AlignRight);
  connect(stop, &QPushButton::clicked, this, &CDlgRsError::OnStop);
  adjustSize();
  PlaceDialogOnFrame(this, over);
}

void CDlgRsError::Refresh(int remainingMs) {
  uint32_t code = 0;
  int state = 0;
  {
    // The lock covers just the two copies: code and state then belong together, and the work
    // thread does not wait while the texts are made.
    std::lock_guard lock(gWorkThread.WorkLock);
    code = gWorkThread.Handshake.RsErrDlgCode;
    state = gWorkThread.Handshake.RsErrDlgText;
  }
  // A code of 0 keeps the last error on show, while the state line below is renewed anyway.
  if (code != 0) {
    SetDlgItemTextIfChanged(this, kErrorText,
                            QString::fromStdString(RsErrorTypeText(code, gMxUsb.IsUsbOn)));
  }
  SetDlgItemTextIfChanged(this, kStateText,
                          QString::fromStdString(RsErrorStateText(state, remainingMs)));
}

void CDlgRsError::OnStop() { gWorkThread.Handshake.RsErrStopFlag = true; }

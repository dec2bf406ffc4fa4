#include "trace/ui/wait_trace_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "trace/frame_set.h"

namespace {

constexpr int kTimerMs = 100;
constexpr int kProgressLine = 1277;
constexpr int kElapsedLine = 1279;
constexpr int kCloseButton = 2;
constexpr int kStepFormat = 304;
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

void CDlgWaitTrace::OnTimer() {
  int stagesDone = 0, nStages = 1, nCells = 0;
  uint32_t elapsedMs = 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    stagesDone = gFrameSet.StagesDone;
    nStages = gFrameSet.NStages;
    nCells = gFrameSet.NCells;
    elapsedMs = Clock().TickMs() - static_cast<uint32_t>(gFrameSet.StartTick);
  }
  char text[160];
  std::snprintf(text, sizeof text, LoadStr(kStepFormat).c_str(), stagesDone, nStages,
                gFrameSet.GetDonePercent(), nCells);
  SetDlgItemTextIfChanged(this, kProgressLine, QString::fromUtf8(text));
  const uint32_t seconds = elapsedMs / 1000;
  std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
  SetDlgItemTextIfChanged(this, kElapsedLine, QString::fromUtf8(text));
  bool building = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    building = gFrameSet.State == TRS_BUILDING;
  }
  if (!building) {
    Timer.stop();
    accept();
  }
}

void CDlgWaitTrace::reject() {
  if (YesNoDialogId(kCancelQuestion, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  Timer.stop();
  QDialog::reject();
}

int CQtTraceWait::WaitForTrace() {
  CDlgWaitTrace box(Owner);
  return box.exec() == QDialog::Accepted ? 1 : 0;
}

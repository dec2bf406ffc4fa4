/*
 * Shows why a job is paused and turns three buttons into requests to the work side. The
 * constructor builds all the texts and then adapts them to the reason bits. Each handler first
 * checks that work is still busy, then asks for the resume, raises the stop flag or starts the
 * save and exit; none of them closes the window itself.
 */
#include "work/ui/pause_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <mutex>
#include <utility>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/work_monitor.h"
#include "work/resume/close_after_work.h"

namespace {

constexpr int kHeatedDiode = 1312;
constexpr int kPumpFailed = 1148;
constexpr int kDiodeLaser = 1;

QLabel* AddText(QDialog* dialog, QGridLayout* grid, int id, const QString& text, int row,
                int column, int span = 1) {
  auto* label = new QLabel(text, dialog);
  label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  grid->addWidget(label, row, column, 1, span);
  return label;
}

// Work runs, a start is pending or the resume dialog is open: the buttons act only then.
bool IsPauseBusy() {
  // The lock is released on return, so the handlers call Resume and CloseAfterWork without holding
  // it.
  std::lock_guard lock(gWorkThread.WorkLock);
  return IsWorkRunning(true);
}

}  // namespace

// The frame serves only to place the window; it is neither the parent nor kept.
CDlgPause::CDlgPause(int32_t reasonFlags, QWidget* frame, std::function<void()> resume)
    : QDialog(nullptr), Reasons(reasonFlags), Resume(std::move(resume)) {
  // Calling an empty std::function throws, so a missing callback is replaced before a click can
  // reach it.
  if (!Resume) Resume = RequestResume;
  setObjectName("151");
  setWindowTitle("Pause & Wait");
  // The object frees itself once closed, so it has to come from new and must not be deleted a
  // second time.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  QLabel* hint = AddText(this, grid, 1088, "Now you can press:", 0, 0, 3);
  AddText(this, grid, 2048, "1)", 1, 0);
  AddText(this, grid, 1085, "\"Continue\" to resume interrupted job.", 1, 1);
  AddText(this, grid, 2047, "2)", 2, 0);
  AddText(this, grid, 1087, "\"Stop\" to terminate current job.", 2, 1);
  AddText(this, grid, 2046, "3)", 3, 0);
  AddText(this, grid, 1086,
          "\"Save & Exit\" to exit Vorblen and save all information about current job. Next "
          "time when you start Vorblen you'll be asked to continue previous job.",
          3, 1);
  QLabel* sensor = AddText(this, grid, 1089,
                           "Laser distanse sensor is out of range. Adjust laser sensor position "
                           "on the machine using remote control <Z UP/DOWN> keys. Laser sensor "
                           "should display measured value in mm.\n\nPress \"Continue\" button.",
                           4, 0, 3);
  sensor->hide();
  auto* go = new QPushButton("&Continue", this);
  go->setObjectName("1129");
  go->setDefault(true);
  grid->addWidget(go, 1, 2);
  auto* stop = new QPushButton("&Stop", this);
  stop->setObjectName("1083");
  grid->addWidget(stop, 2, 2);
  // A doubled & shows as a plain &, while the single one makes x the shortcut key.
  auto* saveExit = new QPushButton("Save && E&xit", this);
  saveExit->setObjectName("1084");
  grid->addWidget(saveExit, 3, 2);
  // A scan-grid trace and the relief scan have no state to come back to.
  saveExit->setEnabled(GetTaskTraceId() != TR_SGRID && XOptions.Mode != MD_SURF);
  connect(go, &QPushButton::clicked, this, &CDlgPause::OnContinue);
  connect(stop, &QPushButton::clicked, this, &CDlgPause::OnStop);
  connect(saveExit, &QPushButton::clicked, this, &CDlgPause::OnSaveExit);

  // Cooling is tested first: with both bits set (0x140) the diode or pump text is shown and the
  // sensor's instruction stays hidden.
  if (Reasons & PAUSE_REASON_COOLING) {
    hint->setText(QString::fromStdString(
        LoadStr(XOptions.LaserType == kDiodeLaser ? kHeatedDiode : kPumpFailed)));
  } else if (Reasons & PAUSE_REASON_LASER_SENSOR) {
    // Only the sensor's own instruction and the three buttons.
    for (int id : {1088, 1085, 1087, 1086, 2048, 2047, 2046})
      findChild<QLabel*>(QString::number(id))->hide();
    sensor->show();
  }
  // Runs after the texts are chosen, because hidden labels take no room in the layout.
  adjustSize();
  PlaceDialogOnFrame(this, frame);
}

// A click may come after the job has ended while the dialog is still on the screen; it is then
// ignored.
void CDlgPause::OnContinue() {
  if (!IsPauseBusy()) return;
  Resume();
}

void CDlgPause::OnStop() {
  if (!IsPauseBusy()) return;
  gWorkThread.Flags.StopWorkFlag = true;
}

void CDlgPause::OnSaveExit() {
  // The button's state was fixed when the dialog opened, so the scan-grid test is made again with
  // the task as it is at the click.
  if (!IsPauseBusy() || GetTaskTraceId() == TR_SGRID) return;
  CloseAfterWork();
}

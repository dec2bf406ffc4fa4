#include "work/ui/pause_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "work/monitor/work_monitor.h"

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

}  // namespace

CDlgPause::CDlgPause(int32_t reasonFlags, QWidget* frame, std::function<void()> resume)
    : QDialog(nullptr), Reasons(reasonFlags), Resume(std::move(resume)) {
  if (!Resume) Resume = RequestResume;
  setObjectName("151");
  setWindowTitle("Pause & Wait");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  QLabel* hint = AddText(this, grid, 1088, "Now you can press:", 0, 0, 3);
  AddText(this, grid, 2048, "1)", 1, 0);
  AddText(this, grid, 1085, "\"Continue\" to resume interrupted job.", 1, 1);
  AddText(this, grid, 2047, "2)", 2, 0);
  AddText(this, grid, 1087, "\"Stop\" to terminate current job.", 2, 1);
  QLabel* sensor = AddText(this, grid, 1089,
                           "Laser distanse sensor is out of range. Adjust laser sensor position "
                           "on the machine using remote control <Z UP/DOWN> keys. Laser sensor "
                           "should display measured value in mm.\n\nPress \"Continue\" button.",
                           3, 0, 3);
  sensor->hide();
  auto* go = new QPushButton("&Continue", this);
  go->setObjectName("1129");
  go->setDefault(true);
  grid->addWidget(go, 1, 2);
  auto* stop = new QPushButton("&Stop", this);
  stop->setObjectName("1083");
  grid->addWidget(stop, 2, 2);
  connect(go, &QPushButton::clicked, this, &CDlgPause::OnContinue);
  connect(stop, &QPushButton::clicked, this, &CDlgPause::OnStop);

  if (Reasons & PAUSE_REASON_COOLING) {
    hint->setText(QString::fromStdString(
        LoadStr(XOptions.LaserType == kDiodeLaser ? kHeatedDiode : kPumpFailed)));
  } else if (Reasons & PAUSE_REASON_LASER_SENSOR) {
    // Only the sensor's own instruction and the buttons.
    for (int id : {1088, 1085, 1087, 2048, 2047})
      findChild<QLabel*>(QString::number(id))->hide();
    sensor->show();
  }
  adjustSize();
  PlaceDialogOnFrame(this, frame);
}

void CDlgPause::OnContinue() {
  if (!IsWorkRunning(true)) return;
  Resume();
}

void CDlgPause::OnStop() {
  if (!IsWorkRunning(true)) return;
  gWorkThread.Flags.StopWorkFlag = true;
}

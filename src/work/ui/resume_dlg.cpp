/*
 * Offers to continue, stop or put off an interrupted job. The constructor builds the window and
 * sets the pump box from the options; each button handler then passes the box's state at that
 * moment to its ResumeDlg function, which does the work.
 */
#include "work/ui/resume_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "work/resume/resume_dlg_buttons.h"
#include "work/resume/resume_dlg_init.h"

namespace {

QLabel* ResumeText(QDialog* dialog, QGridLayout* grid, int id, const QString& text, int row,
                   int column, int span = 1) {
  auto* label = new QLabel(text, dialog);
  label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  grid->addWidget(label, row, column, 1, span);
  return label;
}

QPushButton* ResumeButton(QDialog* dialog, QGridLayout* grid, int id, const QString& text,
                          int row) {
  auto* button = new QPushButton(text, dialog);
  button->setObjectName(QString::number(id));
  grid->addWidget(button, row, 1);
  return button;
}

}  // namespace

CDlgResume::CDlgResume(QWidget* frame) : QDialog(nullptr) {
  setObjectName("153");
  setWindowTitle("Resume Job");
  // The dialog has no parent and deletes itself on close, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  ResumeText(this, grid, 1088, "Now you can press:", 0, 0, 2);
  ResumeText(this, grid, 1085, "\"Continue\" to resume interrupted job from point you've paused.",
             1, 0);
  ResumeText(this, grid, 1087, "\"Stop\" to terminate previous job.", 2, 0);
  ResumeText(this, grid, 1086,
             "\"Exit\" to exit Vorblen. You can continue interrupted work next time.", 3, 0);
  QPushButton* go = ResumeButton(this, grid, 1129, "&Continue", 1);
  go->setDefault(true);
  QPushButton* stop = ResumeButton(this, grid, 1083, "&Stop", 2);
  QPushButton* exit = ResumeButton(this, grid, 1084, "E&xit", 3);
  PumpBox = new QCheckBox("Water pump / temperature sensor", this);
  PumpBox->setObjectName("1856");
  grid->addWidget(PumpBox, 4, 0, 1, 2);
  connect(go, &QPushButton::clicked, this, &CDlgResume::OnContinue);
  connect(stop, &QPushButton::clicked, this, &CDlgResume::OnStop);
  connect(exit, &QPushButton::clicked, this, &CDlgResume::OnExit);
  connect(PumpBox, &QCheckBox::clicked, this, &CDlgResume::OnPumpBox);

  // setChecked does not emit clicked, so opening the dialog with the sensor switched off raises no
  // warning.
  PumpBox->setChecked(XOptions.IsLaserPumpSensor != 0);
  // A hidden box keeps its check state, so the buttons still pass on the value taken from the
  // options.
  if (!IsResumePumpBoxShown()) PumpBox->hide();
  InitResumeDlg();
  // Follows the hiding of the box, which then takes no room in the layout.
  adjustSize();
  PlaceDialogOnFrame(this, frame);
}

void CDlgResume::OnContinue() { ResumeDlgContinue(PumpBox->isChecked()); }

void CDlgResume::OnStop() { ResumeDlgStop(PumpBox->isChecked()); }

void CDlgResume::OnExit() { ResumeDlgExit(PumpBox->isChecked()); }

// Only switching the box off warns; switching it on does nothing here, and the buttons read the
// new state later.
void CDlgResume::OnPumpBox(bool checked) {
  if (!checked) WarnPumpSensorOff();
}

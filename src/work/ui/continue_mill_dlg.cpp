/*
 * Shows the resume point of the pending work state and takes the Z down speed and the spindle
 * choice before milling goes on. The constructor fills the fields from XOptions and
 * gWorkExec.WorkStateBuf. OnResume hands the entries to ResumeMill and closes only when that
 * succeeds, while reject calls CancelResumeMill and then closes.
 */
#include "work/ui/continue_mill_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "work/exec/work_exec.h"
#include "work/resume/continue_actions.h"
#include "work/resume/continue_texts.h"

namespace {

// An id of 0 leaves the label without an object name, for texts that nothing looks up. The span
// counts columns of the three-column grid.
QLabel* ContinueMillText(QWidget* dialog, QGridLayout* grid, int id, const QString& text, int row,
                         int column, int span = 1) {
  auto* label = new QLabel(text, dialog);
  if (id) label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  grid->addWidget(label, row, column, 1, span);
  return label;
}

}  // namespace

CDlgWContinueMill::CDlgWContinueMill(QWidget* frame_window) : QDialog(frame_window) {
  setObjectName("449");
  setWindowTitle("Resume milling");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  ContinueMillText(this, grid, 1273, "Now tool is at resume point on (X,Y) coordinates.", 0, 0, 3);
  ContinueMillText(this, grid, 0, "Resume point coordinates:", 1, 0);
  QLabel* point = ContinueMillText(this, grid, 1592, "", 1, 1, 2);
  ContinueMillText(this, grid, 1276,
                   "To check the resume point is right move tool down using the machine control "
                   "panel till touch the workpiece. Check if Z value on control panel is the same "
                   "as resume point Z. Do not move tool on X, Y.",
                   2, 0, 3);
  ContinueMillText(this, grid, 0, "Z down speed:", 3, 0);
  Speed = new CLstEdit(this);
  Speed->setObjectName("1596");
  grid->addWidget(Speed, 3, 1);
  // This unit is only a first text; MillZDownUnitText() replaces it before the dialog is shown.
  QLabel* unit = ContinueMillText(this, grid, 2040, "mm/s", 3, 2);
  Spindle = new QCheckBox("Start spindle now", this);
  Spindle->setObjectName("1640");
  grid->addWidget(Spindle, 4, 0, 1, 3);
  ContinueMillText(this, grid, 1275,
                   "Turn ON your spindle if it starts manually. Press \"Resume\" button to resume "
                   "milling.",
                   5, 0, 3);
  auto* buttons = new QHBoxLayout;
  auto* resume = new QPushButton("Resume", this);
  resume->setObjectName("6");
  resume->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  buttons->addStretch();
  buttons->addWidget(resume);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 3);
  connect(resume, &QPushButton::clicked, this, &CDlgWContinueMill::OnResume);
  connect(cancel, &QPushButton::clicked, this, &CDlgWContinueMill::reject);

  // Without a work state the coordinates stay empty and the dialog still opens.
  if (const TWorkState* ws = gWorkExec.WorkStateBuf.get())
    point->setText(QString::fromStdString(FormatMillResumePoint(*ws)));
  unit->setText(QString::fromStdString(MillZDownUnitText()));
  // The speed is cut to the Z axis limit before it is shown: a stored 20 with a limit of 12
  // becomes 12. The cut changes the option itself, even before a button is pressed.
  XOptions.MillVZDown = std::min(XOptions.MillVZDown, XOptions.MillVMax_Z);
  const TMillZDownEdit edit = MillZDownEdit();
  Speed->SetParams(NUMEDIT_STEP_KEYS, edit.Min, edit.Max, edit.Step, edit.CtrlStep, edit.Format);
  Speed->setText(QString::fromStdString(FormatMillZDown(XOptions.MillVZDown)));
  Spindle->setChecked(XOptions.IsMillStartSpindleBeforeContinue != 0);
  // The size is adjusted once all texts are in, since they decide how much room the labels need,
  // and before the dialog is placed.
  adjustSize();
  PlaceDialogOnFrame(this, frame_window);
}

// The speed goes over as typed text, so ResumeMill is what accepts or refuses it. It runs before
// accept(), unlike in the engraving dialog: on a refusal the dialog stays open with the entry
// selected for retyping.
void CDlgWContinueMill::OnResume() {
  if (!ResumeMill(Speed->text().toStdString(), Spindle->isChecked())) {
    Speed->setFocus();
    Speed->selectAll();
    return;
  }
  accept();
}

// Closing the window or pressing Esc also ends here, so the resume is given up however the dialog
// is left without "Resume".
void CDlgWContinueMill::reject() {
  CancelResumeMill();
  QDialog::reject();
}

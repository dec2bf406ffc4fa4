/*
 * Edits one axis's motor step as the integer StepValue, shown in two linked fields. An edit that
 * parses updates StepValue and rewrites the other field, with Showing held true so that the
 * rewrite is not taken for a new edit. The record is read in the constructor and written in
 * accept, so Cancel leaves it as it was.
 */
#include "options/ui/mdrive_step_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/frame/message_boxes.h"
#include "common/frame/number_stepping.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "options/drive_step.h"
#include "options/field_parse.h"

namespace {

constexpr int kDriveStepDlgId = 973;
constexpr int kDriveStepRefused = 838;

// Returns a pointer so that one pick serves both reading and writing. A value other than AXIS_X
// and AXIS_Y gives StepZ, so the range has to be checked before, as the constructor does.
int* AxisStep(TOptions& o, int axis) {
  return axis == AXIS_X ? &o.StepX : axis == AXIS_Y ? &o.StepY : &o.StepZ;
}

}  // namespace

// An axis out of range, such as -1 or 3, falls back to X; the title letter 'X' + Axis relies on
// this.
CMDriveStepDlg::CMDriveStepDlg(QWidget* parent, TOptions& rec, int axis)
    : QDialog(parent), Rec(rec), Axis(axis < AXIS_X || axis > AXIS_Z ? AXIS_X : axis) {
  Numbered(this, kDriveStepDlgId);
  setWindowTitle(QString("Drive step %1").arg(QChar('X' + Axis)));
  setModal(true);
  StepValue = *AxisStep(Rec, Axis);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Drive step:", this), 0, 0);
  DriveStep = Numbered(new QLineEdit(this), IDC_DRIVE_STEP);
  grid->addWidget(DriveStep, 0, 1);
  grid->addWidget(new QLabel("mm", this), 0, 2);
  grid->addWidget(new QLabel("Screw step:", this), 1, 0);
  ScrewStep = Numbered(new CLstEdit(this), IDC_SCREW_STEP);
  grid->addWidget(ScrewStep, 1, 1);
  grid->addWidget(new QLabel("mm", this), 1, 2);
  auto* box = new QDialogButtonBox(this);
  Numbered(box->addButton("OK", QDialogButtonBox::AcceptRole), 1)->setDefault(true);
  Numbered(box->addButton("Cancel", QDialogButtonBox::RejectRole), 2);
  grid->addWidget(box, 2, 0, 1, 3);
  connect(box, &QDialogButtonBox::accepted, this, &CMDriveStepDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CMDriveStepDlg::reject);

  ScrewStep->SetParams(NUMEDIT_STEP_KEYS, 2.0, 200.0, 1, 10, "%.1lf");
  ShowValues();
  connect(DriveStep, &QLineEdit::textChanged, this, &CMDriveStepDlg::OnDriveStepChanged);
  connect(ScrewStep, &QLineEdit::textChanged, this, &CMDriveStepDlg::OnScrewStepChanged);
}

// setText emits textChanged at once. Without the flag, filling one field would derive StepValue
// again from formatted text.
void CMDriveStepDlg::ShowValues() {
  Showing = true;
  DriveStep->setText(QString::fromStdString(DriveStepText(StepValue)));
  ScrewStep->setText(QString::fromStdString(ScrewStepText(StepValue)));
  Showing = false;
}

void CMDriveStepDlg::OnDriveStepChanged() {
  if (Showing) return;
  // Text that does not parse keeps the last good StepValue and the screw field, so half-typed
  // numbers disturb nothing.
  const auto step = ParseStepValue(DriveStep->text().toStdString(), Axis);
  if (!step) return;
  StepValue = *step;
  // While the focus is in the screw field its text is left alone, so typing there is not
  // overwritten.
  if (ScrewStep->hasFocus()) return;
  Showing = true;
  ScrewStep->setText(QString::fromStdString(ScrewStepText(StepValue)));
  Showing = false;
}

void CMDriveStepDlg::OnScrewStepChanged() {
  if (Showing) return;
  const auto step = ScrewStepToDriveStep(ScrewStep->text().toStdString(), Axis);
  // An equal step needs no rewrite: the drive field keeps its text and cursor.
  if (!step || *step == StepValue) return;
  StepValue = *step;
  Showing = true;
  DriveStep->setText(QString::fromStdString(DriveStepText(StepValue)));
  Showing = false;
}

void CMDriveStepDlg::accept() {
  // The text is parsed again because StepValue may still hold an older good step while the field
  // shows a bad one.
  const auto step = ParseStepValue(DriveStep->text().toStdString(), Axis);
  if (!step) {
    ErrorWinId(kDriveStepRefused, STR_CAPTION_ERROR);
    DriveStep->setFocus();
    return;
  }
  StepValue = *step;
  *AxisStep(Rec, Axis) = StepValue;
  QDialog::accept();
}

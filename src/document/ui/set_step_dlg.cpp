/*
 * Holds the accepted step in Calc and treats the edit's text as a proposal. An arrow click, the
 * edit's loss of focus and OK all go through SetNewStep, which hands millimetres to Calc and, once
 * they are taken, rewrites the edit and the resolution label from Calc's value. Of these routes
 * only OK passes showError.
 */
#include "document/ui/set_step_dlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/frame/number_stepping.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/ui/name_dlg_texts.h"
#include "document/ui/picture_dlg_texts.h"

namespace {

QToolButton* StepArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setObjectName(name);
  // While the button is held down, clicked is emitted repeatedly, and OnArrow runs each time.
  b->setAutoRepeat(true);
  return b;
}

}  // namespace

// currentStep counts 1/16000 mm while the edit works in millimetres: 800 is 0.05 mm.
CDlgSetStep::CDlgSetStep(QWidget* parent, int currentStep, int unit)
    : QDialog(parent), Calc(currentStep, unit) {
  setObjectName("667");
  setWindowTitle(LoadQStr(STR_SETSTEP_CAPTION));
  setModal(true);
  const QString mm = LoadQStr(STR_UNIT_MM);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(LoadQStr(STR_CURRENT_STEP), this), 0, 0);
  const QString current = QString::fromStdString(" " + TSetStepCalc::StepText(currentStep));
  grid->addWidget(Numbered(new QLabel(current, this), IDC_CUR_STEP), 0, 1);
  grid->addWidget(new QLabel(mm, this), 0, 3);
  grid->addWidget(
      Numbered(
          new QLabel(QString::fromStdString(TSetStepCalc::ResolutionText(currentStep)), this),
          IDC_CUR_RESOLUTION),
      0, 4);

  grid->addWidget(new QLabel(LoadQStr(STR_NEW_STEP), this), 1, 0);
  Edit = Numbered(new CLstEdit(this), IDC_NEW_STEP);
  // The arrows beside the edit step it, by the machine's unit; its own keys and wheel do not.
  Edit->SetParams(0, 0.01, 0.8, 0, 0, "%.3lf");
  Edit->installEventFilter(this);
  grid->addWidget(Edit, 1, 1);
  auto* arrows = Numbered(new QWidget(this), IDC_UPDOWN);
  auto* arrowLayout = new QVBoxLayout(arrows);
  arrowLayout->setContentsMargins(0, 0, 0, 0);
  arrowLayout->setSpacing(0);
  QToolButton* up = StepArrow(arrows, Qt::UpArrow, "up");
  QToolButton* down = StepArrow(arrows, Qt::DownArrow, "down");
  arrowLayout->addWidget(up);
  arrowLayout->addWidget(down);
  grid->addWidget(arrows, 1, 2);
  grid->addWidget(new QLabel(mm, this), 1, 3);
  grid->addWidget(Numbered(new QLabel(this), IDC_NEW_RESOLUTION), 1, 4);

  // The numbers 1 and 2 match DLG_OK and DLG_CANCEL.
  auto* ok = Numbered(new QPushButton(LoadQStr(STR_OK), this), 1);
  ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton(LoadQStr(STR_CANCEL), this), 2);
  grid->addWidget(ok, 0, 5);
  grid->addWidget(cancel, 1, 5);
  setLayout(grid);

  connect(up, &QToolButton::clicked, this, [this] { OnArrow(true); });
  connect(down, &QToolButton::clicked, this, [this] { OnArrow(false); });
  connect(ok, &QPushButton::clicked, this, &CDlgSetStep::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgSetStep::reject);
  // Comes last because it fills the edit and the resolution label made above, which have no text
  // until now.
  ShowNewStep();
}

// The edit is a child widget, deleted by the base destructor after Calc is gone, so the filter
// comes off while this object is still whole.
CDlgSetStep::~CDlgSetStep() { Edit->removeEventFilter(this); }

void CDlgSetStep::ShowNewStep() {
  SetDlgItemTextIfChanged(this, IDC_NEW_STEP,
                          QString::fromStdString(TSetStepCalc::StepText(Calc.NewStep())));
  SetDlgItemTextIfChanged(this, IDC_NEW_RESOLUTION,
                          QString::fromStdString(TSetStepCalc::ResolutionText(Calc.NewStep())));
}

bool CDlgSetStep::SetNewStep(double value, bool useValue, bool showError) {
  // With useValue false, value is ignored and the edit's text is parsed; focus loss and accept()
  // therefore pass a mere 0.
  const std::optional<double> mm =
      useValue ? std::optional<double>(value) : ParseEditNumber(Edit->text().toStdString(), false);
  // A refusal returns before ShowNewStep, so the typed text stays in the edit to be corrected.
  if (!Calc.SetNewStep(mm, showError)) return false;
  ShowNewStep();
  return true;
}

void CDlgSetStep::OnArrow(bool up) {
  // Calc gets the edit's present text, so a number typed but not yet taken over counts.
  const std::optional<double> mm = Calc.ArrowStep(Edit->text().toStdString(), up);
  if (mm) SetNewStep(*mm, true, false);
}

bool CDlgSetStep::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed here and still goes on to the base filter.
  if (watched == Edit && event->type() == QEvent::FocusOut) SetNewStep(0, false, false);
  return QDialog::eventFilter(watched, event);
}

void CDlgSetStep::accept() {
  if (SetNewStep(0, false, true)) QDialog::accept();
}

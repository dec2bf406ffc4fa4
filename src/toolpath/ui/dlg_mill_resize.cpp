/*
 * Edits the width and height of the path, with Sizes holding the values and the two boxes showing
 * them. Typing in one box goes through OnSizeEdit into Sizes, and ShowSizes then refreshes the
 * other box. Updating marks text set by the dialog itself, so that it is not read back as input.
 */
#include "toolpath/ui/dlg_mill_resize.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/frame/number_stepping.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"
#include "common/units/unit_texts.h"

namespace {

constexpr int kUnitLabels[2] = {1689, 1690};

}  // namespace

CDlgMillResize::CDlgMillResize(double width, double height, QWidget* parent)
    : QDialog(parent), Sizes(width, height, XOptions.IsInches != 0) {
  setObjectName(QString::number(MILL_RESIZE_DLG_ID));
  setWindowTitle("Resize path");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  EditW = Numbered(new CLstEdit(this), MILL_RESIZE_WIDTH);
  EditH = Numbered(new CLstEdit(this), MILL_RESIZE_HEIGHT);
  const char* labels[2] = {"Width:", "Height:"};
  CLstEdit* edits[2] = {EditW, EditH};
  for (int i = 0; i < 2; ++i) {
    edits[i]->SetParams(NUMEDIT_STEP_KEYS | NUMEDIT_SNAP, Sizes.Min(), Sizes.Max(), Sizes.Step(),
                        10 * Sizes.Step(), Sizes.Format());
    grid->addWidget(new QLabel(labels[i], this), i, 0);
    grid->addWidget(edits[i], i, 1);
    grid->addWidget(
        Numbered(new QLabel(QString::fromStdString(LengthUnitText()), this), kUnitLabels[i]), i,
        2);
    CLstEdit* edit = edits[i];
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnSizeEdit(edit, true); });
    edit->installEventFilter(this);
  }
  layout->addLayout(grid);
  Proportions = Numbered(new QCheckBox("Proportions", this), MILL_RESIZE_PROPORTIONS);
  // The clicked signal comes from the user, not from setChecked, so ShowSizes can set the box
  // without flipping the flag again.
  connect(Proportions, &QCheckBox::clicked, this,
          [this] { Sizes.Proportions = !Sizes.Proportions; });
  layout->addWidget(Proportions);
  AddOkCancelResetRow(this, layout, MILL_RESIZE_RESET, [this] { OnReset(); });
  // Updating is off here, but neither box has the focus yet, so OnSizeEdit drops the text changes
  // this causes.
  ShowSizes(nullptr);
}

// The box passed as except keeps its text: rewriting it during typing would reformat the number
// and move the cursor. With nullptr both boxes are written.
void CDlgMillResize::ShowSizes(const CLstEdit* except) {
  const QByteArray format = Sizes.Format();
  if (except != EditW) EditW->setText(QString::asprintf(format.constData(), Sizes.Shown(Sizes.Width)));
  if (except != EditH)
    EditH->setText(QString::asprintf(format.constData(), Sizes.Shown(Sizes.Height)));
  Proportions->setChecked(Sizes.Proportions);
}

void CDlgMillResize::OnSizeEdit(CLstEdit* edit, bool needFocus) {
  if (Updating) return;
  double mkm = 0;
  // A text that does not read as a size, such as an emptied box, leaves both sizes as they were.
  if (!Sizes.ReadSize(edit->text().toStdString(), mkm, false)) return;
  // Text set by the program itself, while another box has the focus, is no typing.
  if (needFocus && !edit->hasFocus()) return;
  if (edit == EditW) Sizes.SetWidth(mkm);
  else Sizes.SetHeight(mkm);
  Updating = true;
  ShowSizes(edit);
  Updating = false;
}

bool CDlgMillResize::eventFilter(QObject* watched, QEvent* event) {
  // The box has already lost the focus when this event arrives, hence false for needFocus; with
  // true its text would be ignored.
  if (event->type() == QEvent::FocusOut && (watched == EditW || watched == EditH))
    OnSizeEdit(static_cast<CLstEdit*>(watched), false);
  return QDialog::eventFilter(watched, event);
}

void CDlgMillResize::accept() {
  // Both texts are read into locals first, so a refused height does not leave a new width behind
  // in Sizes.
  double w = 0, h = 0;
  if (!Sizes.ReadSize(EditW->text().toStdString(), w, true)) {
    EditW->setFocus();
    EditW->selectAll();
    return;
  }
  if (!Sizes.ReadSize(EditH->text().toStdString(), h, true)) {
    EditH->setFocus();
    EditH->selectAll();
    return;
  }
  // Assigned directly, not through SetWidth and SetHeight, so that setting one cannot adjust the
  // other and both boxes count as they stand.
  Sizes.Width = w;
  Sizes.Height = h;
  QDialog::accept();
}

void CDlgMillResize::OnReset() {
  Sizes.Reset();
  // A box that still has the focus would otherwise take the reset text for typing and set its size
  // again from it.
  Updating = true;
  ShowSizes(nullptr);
  Updating = false;
}

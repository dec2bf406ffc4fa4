/*
 * Edits the milling brightness settings on a private copy of the global options. The constructor
 * fills the controls from that copy through ShowValues, and Reset puts defaults into the copy and
 * shows them again. Only accept writes the copy back to XOptions and then calls the Applied
 * callback. Accepting and rejecting both end in done, which schedules the dialog's deletion.
 */
#include "views/ui/mill_view_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "views/settings/mill_view_opts.h"

namespace {

constexpr int kMillViewAskReset = 260;
constexpr int kMillViewWrongValue = 838;

// The limits 0 and 100 given here guide the edit control; accept still parses the text itself
// before storing it.
CLstEdit* PercentEdit(QWidget* parent, int id) {
  auto* edit = Numbered(new CLstEdit(parent), id);
  edit->SetParams(NUMEDIT_STEP_KEYS, 0, 100, 1, 1, "%.0lf");
  return edit;
}

}  // namespace

CDlgMillViewOpt::CDlgMillViewOpt(std::function<void()> applied)
    : QDialog(nullptr), Edited(XOptions), Applied(std::move(applied)) {
  setObjectName(QString::number(MILL_VIEW_DLG_ID));
  setWindowTitle("View settings");
  setFont(QFont("Arial", 9));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Base = PercentEdit(this, MILL_VIEW_BASE_EDIT);
  Done = PercentEdit(this, MILL_VIEW_DONE_EDIT);
  Upper = PercentEdit(this, MILL_VIEW_UPPER_EDIT);
  form->addRow("Base brightness", Base);
  form->addRow("Milled area brightness", Done);
  form->addRow("Fast move brightness", Upper);
  layout->addLayout(form);
  Invert = Numbered(new QCheckBox("Invert fading", this), MILL_VIEW_INVERT);
  // The pane draws no scan points: the box stays off and OK keeps the stored value.
  ScanPoints = Numbered(new QCheckBox("Show scan points", this), MILL_VIEW_SCAN_POINTS);
  ScanPoints->setEnabled(false);
  layout->addWidget(Invert);
  layout->addWidget(ScanPoints);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  auto* reset =
      Numbered(buttons->addButton("Reset", QDialogButtonBox::ResetRole), MILL_VIEW_RESET);
  // Keeps Reset from becoming the default button when it gets the focus, so Enter does not trigger
  // it by accident.
  reset->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMillViewOpt::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgMillViewOpt::OnReset);
  layout->addWidget(buttons);
  ShowValues();
}

void CDlgMillViewOpt::ShowValues() {
  Base->setText(QString::number(Edited.MillFadeBase));
  Done->setText(QString::number(Edited.MillFadeDone));
  Upper->setText(QString::number(Edited.MillFadeUpper));
  Invert->setChecked(Edited.IsMillFadeInv != 0);
}

void CDlgMillViewOpt::OnReset() {
  // No is the preselected answer, and anything but Yes leaves the copy as it is.
  if (YesNoDialogId(kMillViewAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  // Only the copy takes the defaults, so Cancel after a Reset still leaves XOptions unchanged.
  CopyViewSettings(Edited, TOptions());
  ShowValues();
}

void CDlgMillViewOpt::done(int result) {
  QDialog::done(result);
  // Deletion waits for the event loop, since the callers up the stack still use the object; the
  // dialog must therefore be created with new.
  deleteLater();
}

void CDlgMillViewOpt::accept() {
  // The edits are checked in this order and the first bad one stops it; values already parsed stay
  // in the copy, not in XOptions.
  const std::pair<CLstEdit*, int*> order[] = {
      {Base, &Edited.MillFadeBase}, {Done, &Edited.MillFadeDone}, {Upper, &Edited.MillFadeUpper}};
  for (const auto& [edit, value] : order) {
    if (!ParsePercent(edit->text().toStdString(), *value)) {
      ErrorWinId(kMillViewWrongValue, STR_CAPTION_ERROR);
      edit->setFocus();
      edit->selectAll();
      return;
    }
  }
  Edited.IsMillFadeInv = Invert->isChecked() ? 1 : 0;
  // The values are stored before the callback runs, so a redraw started there already reads the
  // new ones.
  CopyViewSettings(XOptions, Edited);
  if (Applied) Applied();
  QDialog::accept();
}

/*
 * Builds the warning check boxes from the table WarningSwitches() and moves their states to and
 * from the options record. The index in Boxes is also the index in the table, and the member
 * pointer Key of each entry says which option a box stands for.
 */
#include "options/ui/en_warn_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/numbered_widget.h"
#include "options/warning_switches.h"

namespace {

constexpr int kEnWarnAskReset = 260;

}  // namespace

CDlgEnWarn::CDlgEnWarn(QWidget* parent) : QDialog(parent) {
  Numbered(this, EN_WARN_DLG_ID);
  setWindowTitle("Warnings");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QGridLayout;
  auto* right = new QGridLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  columns->setAlignment(right, Qt::AlignTop);
  layout->addLayout(columns);
  int leftRow = 0, rightRow = 0;
  for (size_t i = 0; i < Boxes.size(); ++i) {
    const TWarningSwitch& s = WarningSwitches()[i];
    QGridLayout* grid = s.RightColumn ? right : left;
    // A reference, so that the increment below advances the row counter of the chosen column only.
    int& row = s.RightColumn ? rightRow : leftRow;
    grid->addWidget(new QLabel(s.Number, this), row, 0);
    Boxes[i] = Numbered(new QCheckBox(s.Text, this), s.CheckBox);
    grid->addWidget(Boxes[i], row, 1);
    ++row;
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  auto* reset =
      Numbered(buttons->addButton("Reset", QDialogButtonBox::ResetRole), EN_WARN_RESET);
  // Push buttons in a dialog are auto-default, so without this Enter could press Reset while it
  // has the focus.
  reset->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEnWarn::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEnWarn::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgEnWarn::OnReset);
  layout->addWidget(buttons);
  ShowSwitches(XOptionsEdit);
}

// Takes the record as a parameter so that it can show the edit copy or a set of defaults; any
// nonzero value counts as on.
void CDlgEnWarn::ShowSwitches(const TOptions& o) {
  for (size_t i = 0; i < Boxes.size(); ++i)
    Boxes[i]->setChecked(o.*(WarningSwitches()[i].Key) != 0);
}

void CDlgEnWarn::OnReset() {
  if (YesNoDialogId(kEnWarnAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  // The defaults are set in a local copy, so cancelling after a reset still leaves XOptionsEdit as
  // it was.
  TOptions defaults = XOptionsEdit;
  SetDefaultWarningSwitches(defaults);
  ShowSwitches(defaults);
}

void CDlgEnWarn::accept() {
  for (size_t i = 0; i < Boxes.size(); ++i)
    XOptionsEdit.*(WarningSwitches()[i].Key) = Boxes[i]->isChecked() ? 1 : 0;
  done(IDOK);
}

void CDlgEnWarn::reject() { done(IDCANCEL); }

/*
 * Edits four margins on a private copy of XOptions, so that nothing outside the dialog changes
 * before OK. The constructor fills the edits from the copy and ties the left and right ones to
 * totals that follow the typing. accept() parses all four texts before it stores them in the copy,
 * and RunSafetyMarginsDlg then puts the copy in force. The unit and the ramp distance are read
 * once at construction and serve all later formatting and parsing.
 */
#include "trace/ui/stone_safe_dlg.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "trace/workpiece/stone_safe_margins.h"

namespace {

constexpr int kSafeAskReset = 260;
constexpr int kSafeWrongValue = 838;
constexpr double kSafeMaxMm = 50.0;
constexpr double kSafeMmPerInch = 25.4;

// The upper limit is 50 mm in the unit shown: 50.0 in millimetres, or 50 / 25.4, about 1.97, in
// inches. The unit must be the one later given to ParseStoneSafeMargin.
CLstEdit* SafeEdit(QWidget* parent, int id, bool inches) {
  auto* edit = Numbered(new CLstEdit(parent), id);
  edit->SetParams(NUMEDIT_STEP_KEYS, 0, inches ? kSafeMaxMm / kSafeMmPerInch : kSafeMaxMm, 0.1,
                  1.0, "%.1lf");
  return edit;
}

}  // namespace

CDlgStoneSafe::CDlgStoneSafe(QWidget* parent)
    : QDialog(parent), Edited(XOptions), Inches(XOptions.IsInches != 0) {
  setObjectName(QString::number(STONE_SAFE_DLG_ID));
  setWindowTitle("Stone safe margins");
  setFont(QFont("Arial", 9));
  setModal(true);
  // Needs Inches, which the initializer list has already set; both ramp labels and both totals use
  // this one value.
  Distance = StoneSafeRampDistance(Inches);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  Top = SafeEdit(this, SAFE_TOP_EDIT, Inches);
  Left = SafeEdit(this, SAFE_LEFT_EDIT, Inches);
  Right = SafeEdit(this, SAFE_RIGHT_EDIT, Inches);
  Bottom = SafeEdit(this, SAFE_BOTTOM_EDIT, Inches);
  grid->addWidget(new QLabel("Top:", this), 0, 1, Qt::AlignRight);
  grid->addWidget(Top, 0, 2);
  grid->addWidget(new QLabel("Left:", this), 1, 0);
  grid->addWidget(new QLabel("Right:", this), 1, 3);
  grid->addWidget(Left, 2, 0);
  grid->addWidget(Right, 2, 3);
  grid->addWidget(Numbered(new QLabel(QString::fromStdString(StoneSafeRampText(true, Distance)),
                                      this),
                           SAFE_ACCEL_LABEL),
                  3, 0);
  grid->addWidget(Numbered(new QLabel(QString::fromStdString(StoneSafeRampText(false, Distance)),
                                      this),
                           SAFE_DECEL_LABEL),
                  3, 3);
  LeftTotal = Numbered(new QLabel(this), SAFE_LEFT_TOTAL);
  RightTotal = Numbered(new QLabel(this), SAFE_RIGHT_TOTAL);
  grid->addWidget(LeftTotal, 4, 0);
  grid->addWidget(RightTotal, 4, 3);
  grid->addWidget(new QLabel("Bottom:", this), 5, 1, Qt::AlignRight);
  grid->addWidget(Bottom, 5, 2);
  layout->addLayout(grid);
  layout->addWidget(new QLabel("Bottom margin should include surface sensor offset on workpiece",
                               this));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  auto* reset = Numbered(buttons->addButton("Reset", QDialogButtonBox::ResetRole), SAFE_RESET);
  reset->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStoneSafe::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgStoneSafe::OnReset);
  layout->addWidget(buttons);

  // Connected before ShowMargins, so filling the edits, now or after a reset, refreshes the totals
  // through the same path as typing.
  connect(Left, &QLineEdit::textChanged, this, [this] { UpdateTotal(Left, LeftTotal); });
  connect(Right, &QLineEdit::textChanged, this, [this] { UpdateTotal(Right, RightTotal); });
  AppendUnitsToTitle(this);
  ShowMargins();
  // textChanged is emitted only when a text really changes, so these direct calls make sure both
  // totals are filled at the start.
  UpdateTotal(Left, LeftTotal);
  UpdateTotal(Right, RightTotal);
}

// Reads from the copy and not from XOptions, so a reset shows up before it is in force. Setting
// Left and Right also updates their totals through textChanged.
void CDlgStoneSafe::ShowMargins() {
  const TStoneSafeMargins m = GetStoneSafeMargins(Edited);
  Top->setText(QString::fromStdString(FormatStoneSafeMargin(m.Top, Inches)));
  Left->setText(QString::fromStdString(FormatStoneSafeMargin(m.Left, Inches)));
  Right->setText(QString::fromStdString(FormatStoneSafeMargin(m.Right, Inches)));
  Bottom->setText(QString::fromStdString(FormatStoneSafeMargin(m.Bottom, Inches)));
}

// Works from the raw text on each keystroke, so the text may be half typed or empty;
// StoneSafeTotalText has to cope with that, as the range is checked only in accept().
void CDlgStoneSafe::UpdateTotal(CLstEdit* edit, QLabel* total) {
  total->setText(
      QString::fromStdString(StoneSafeTotalText(edit->text().toStdString(), Inches, Distance)));
}

void CDlgStoneSafe::OnReset() {
  // The second button, No, is the default, so a stray Enter keeps the typed margins.
  if (YesNoDialogId(kSafeAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  // Only the copy is reset; Cancel afterwards still leaves the options in force as they were.
  SetStoneSafeMargins(Edited, DefaultStoneSafeMargins());
  ShowMargins();
}

void CDlgStoneSafe::accept() {
  TStoneSafeMargins m;
  // The order decides which mistake is reported first: with both Bottom and Left wrong, Bottom is
  // named and gets the focus, although Left stands higher in the dialog.
  const std::pair<CLstEdit*, int32_t*> order[] = {
      {Top, &m.Top}, {Bottom, &m.Bottom}, {Left, &m.Left}, {Right, &m.Right}};
  for (const auto& [edit, value] : order) {
    // Values go into the local m, so a failure at the third edit leaves the copy without the first
    // two.
    if (!ParseStoneSafeMargin(edit->text().toStdString(), Inches, *value)) {
      ErrorWinId(kSafeWrongValue, STR_CAPTION_ERROR);
      edit->setFocus();
      edit->selectAll();
      return;
    }
  }
  SetStoneSafeMargins(Edited, m);
  QDialog::accept();
}

void RunSafetyMarginsDlg(QWidget* parent) {
  CDlgStoneSafe dlg(parent);
  // The whole record is assigned, not just the margins, so every other option returns to its value
  // from when the dialog was opened.
  if (dlg.exec() == QDialog::Accepted) XOptions = dlg.Options();
}

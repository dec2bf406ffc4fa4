/*
 * Lets the operator choose an anchor and an X/Y offset and hands them back in the public Anchor,
 * OffsetX and OffsetY. The offsets are held in micrometres, while the edits show millimetres or
 * inches by the unit read at construction. ShowSelection copies the members to the controls, on
 * opening and after a reset; accept goes the other way and changes the members only when both
 * offsets parse.
 */
#include "toolpath/ui/dlg_wpz_pos.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"
#include "common/units/unit_texts.h"
#include "toolpath/placement/wpz_placement.h"

namespace {

constexpr int kAskReset = 260;

struct TAnchorRadio {
  int Code;
  int Control;
  const char* Text;
  int Row, Column;
};
// In the order OK looks for the one that is on: bottom row first, left to right.
constexpr TAnchorRadio kRadios[] = {
    {WPZ_LB, 1681, "LB", 2, 0}, {WPZ_CB, 1683, "CB", 2, 1}, {WPZ_RB, 1684, "RB", 2, 2},
    {WPZ_LC, 1686, "LC", 1, 0}, {WPZ_C, 1678, "C", 1, 1},   {WPZ_RC, 1687, "RC", 1, 2},
    {WPZ_LT, 1672, "LT", 0, 0}, {WPZ_CT, 1674, "CT", 0, 1}, {WPZ_RT, 1676, "RT", 0, 2}};
constexpr int kCurrentRadio = 1685;

// Converts micrometres to the display unit: 25400 is printed as 25.4 for millimetres and as 1 for
// inches, with the decimals the format gives.
QString Shown(const char* format, int32_t mkm, bool inches) {
  return QString::asprintf(format, mkm / 1000.0 / (inches ? 25.4 : 1.0));
}

}  // namespace

CDlgWpzPos::CDlgWpzPos(QWidget* parent) : QDialog(parent), Inches(XOptions.IsInches != 0) {
  setObjectName(QString::number(WPZ_POS_DLG_ID));
  setWindowTitle("Set WPZ position");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (const TAnchorRadio& r : kRadios) {
    // The array has nine slots indexed by anchor code, so the codes in kRadios must be distinct
    // and lie in 0 to 8.
    Radios[r.Code] = Numbered(new QRadioButton(r.Text, this), r.Control);
    grid->addWidget(Radios[r.Code], r.Row, r.Column);
  }
  Current = Numbered(new QRadioButton("Current", this), kCurrentRadio);
  grid->addWidget(Current, 3, 0, 1, 3);
  layout->addLayout(grid);
  const double limit = WpzOffsetLimit(Inches), step = WpzOffsetStep(Inches);
  auto* offsets = new QHBoxLayout;
  EditX = Numbered(new CLstEdit(this), WPZ_POS_EDIT_X);
  EditY = Numbered(new CLstEdit(this), WPZ_POS_EDIT_Y);
  for (CLstEdit* e : {EditX, EditY})
    e->SetParams(NUMEDIT_STEP_KEYS, -limit, limit, step, 10 * step, WpzOffsetFormat(Inches));
  offsets->addWidget(new QLabel("X:", this));
  offsets->addWidget(EditX);
  offsets->addWidget(new QLabel("Y:", this));
  offsets->addWidget(EditY);
  offsets->addWidget(
      Numbered(new QLabel(QString::fromStdString(LengthUnitText()), this), WPZ_POS_UNIT));
  layout->addLayout(offsets);
  AddOkCancelResetRow(this, layout, WPZ_POS_RESET, [this] { OnReset(); });
  ShowSelection();
}

void CDlgWpzPos::ShowSelection() {
  // Any value outside 0 to 8, such as the initial -1, selects "Current". The radio buttons share a
  // parent and are exclusive, so checking one clears the others.
  const bool known = Anchor >= 0 && Anchor < 9;
  (known ? Radios[Anchor] : Current)->setChecked(true);
  EditX->setText(Shown(WpzOffsetFormat(Inches), OffsetX, Inches));
  EditY->setText(Shown(WpzOffsetFormat(Inches), OffsetY, Inches));
}

void CDlgWpzPos::accept() {
  // "Current" is not in kRadios, so when it is on the loop finds nothing and this value stays.
  int anchor = WPZ_CURRENT;
  for (const TAnchorRadio& r : kRadios) {
    if (Radios[r.Code]->isChecked()) {
      anchor = r.Code;
      break;
    }
  }
  // Parsed into locals first: with a good X and a bad Y the dialog stays open and the members keep
  // their former values.
  int32_t x = 0, y = 0;
  for (auto [edit, value] : {std::pair{EditX, &x}, std::pair{EditY, &y}}) {
    if (!ReadWpzOffset(edit->text().toStdString(), Inches, *value)) {
      edit->setFocus();
      edit->selectAll();
      return;
    }
  }
  Anchor = anchor;
  OffsetX = x;
  OffsetY = y;
  QDialog::accept();
}

void CDlgWpzPos::OnReset() {
  // The second button, No, is the default, so a hasty Enter keeps the selection.
  if (YesNoDialogId(kAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  Anchor = WPZ_CURRENT;
  OffsetX = OffsetY = 0;
  ShowSelection();
}

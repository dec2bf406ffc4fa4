/*
 * Edits the motor settings in Edited, a private copy of the record handed in, so Cancel or a
 * refused OK leaves that record as it was. The table MotorFields drives the page: it gives each
 * edit box its arrows, its enabled state, its difference bit and its text, and accept reads the
 * boxes back through it. Choosing a machine type loads that type's defaults into the copy, has
 * them checked and fills the page again.
 */
#include "options/ui/opt_motor_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/texts/string_table.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/motor_fields.h"
#include "options/opt_page_format.h"
#include "options/ui/opt_page_table.h"

namespace {

constexpr int kMotorTemplate = 945;
// The machine types' names: types 0, 1 and 2, then "user defined".
constexpr int kMotorTypeNames[N_MOTOR_TYPES + 1] = {321, 338, 339, 340};

// A type outside the table falls back to its last entry, so with three types both -1 and 7 are
// named "user defined".
QString MotorTypeName(int type) {
  return QString::fromStdString(
      LoadStr(kMotorTypeNames[type >= 0 && type <= N_MOTOR_TYPES ? type : N_MOTOR_TYPES]));
}

}  // namespace

// Record is kept as a reference and written in accept, so the caller's record must outlive the
// page.
COptMotorDlg::COptMotorDlg(CDlgOptions& options, TOptions& record)
    : COptPage(options, kMotorTemplate, OPTDIF_MOTOR), Record(record), Edited(record) {
  setWindowTitle("Motor drive parameters");
  // Made row by row, which the focus follows.
  auto edit = [this](int control) {
    for (const TMotorField& f : MotorFields()) {
      if (f.Control != control) continue;
      const TMotorArrows a = MotorFieldArrows(f);
      Edits[control] = NewEdit(control, a.Min, a.Max, a.Step, a.CtrlStep, a.Format);
    }
    // A control without an entry in MotorFields would give a null pointer here, so the numbers
    // used in the layout must be in the table.
    return Edits[control];
  };
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  const char* axes[3] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) grid->addWidget(new QLabel(axes[axis], this), 0, axis + 1);
  // A label number of 0 means that nothing looks the label up later: it gets no number and stays
  // enabled.
  const struct {
    int Label;
    const char* Caption;
    int Controls[3];
    int HintLabel;
    const char* Hint;
  } rows[] = {{2090, "Reference voltage:", {1870, 1877, 1885}, 2092, "(0..127)"},
              {2091, "Overcurrent threshold:", {1893, 1895, 1897}, 2093, "(0..31)"},
              {2111, "Start velocity:", {1576, 1578, 1580}, 2114, "mm/s"},
              {2112, "Acceleration:", {1568, 1570, 1572}, 2113, "mm/s2"},
              {0, "Max velocity:", {1567, 1569, 1571}, 0, "mm/s"}};
  std::map<int, QLabel*> labels;
  int row = 1;
  for (const auto& r : rows) {
    auto* label = new QLabel(r.Caption, this);
    auto* hint = new QLabel(r.Hint, this);
    if (r.Label) labels[r.Label] = Numbered(label, r.Label);
    if (r.HintLabel) labels[r.HintLabel] = Numbered(hint, r.HintLabel);
    grid->addWidget(label, row, 0);
    for (int axis = 0; axis < 3; ++axis) grid->addWidget(edit(r.Controls[axis]), row, axis + 1);
    grid->addWidget(hint, row++, 4);
  }
  // One value for the machine, not one per axis, so it takes a single column and its unit follows
  // directly.
  grid->addWidget(new QLabel("Default fast feed:", this), row, 0);
  grid->addWidget(edit(1575), row, 1);
  grid->addWidget(new QLabel("mm/s", this), row++, 2);
  labels[2172] = Numbered(new QLabel("Machine type:", this), 2172);
  grid->addWidget(labels[2172], row, 0);
  TypeButton = Numbered(new QPushButton(this), MOTOR_TYPE_BUTTON);
  grid->addWidget(TypeButton, row++, 1, 1, 4);

  auto* column = new QVBoxLayout;
  top->addLayout(column);
  // Without a Reset button: defaults come from the choice of a machine type.
  AddButtons(column, 0);
  column->addStretch();
  connect(TypeButton, &QPushButton::clicked, this, &COptMotorDlg::OnMachineType);

  // The current settings need both the board and the drive to be type 1, the motion settings and
  // the machine type just the board. With BoardIC 1 and DriveIC 0, the captions of the first two
  // rows are greyed and those of the velocities are not.
  const bool currents = Edited.BoardIC == 1 && Edited.DriveIC == 1;
  const bool family = Edited.BoardIC == 1;
  // Relies on the layout above having made a box for every entry of the table; one left out would
  // be a null pointer here.
  for (const TMotorField& f : MotorFields())
    Edits[f.Control]->setEnabled(MotorFieldEnabled(f, Edited.BoardIC, Edited.DriveIC));
  for (int id : {2090, 2091, 2092, 2093}) labels[id]->setEnabled(currents);
  for (int id : {2111, 2114, 2112, 2113, 2172}) labels[id]->setEnabled(family);
  TypeButton->setEnabled(family);

  std::vector<std::pair<int, QWidget*>> marks;
  for (const TMotorField& f : MotorFields()) marks.emplace_back(f.DifBit, Edits[f.Control]);
  PaintDifferences(marks);
  FillControls();
}

// Fields the board or drive does not support are skipped, so on opening they stay empty as well as
// disabled.
void COptMotorDlg::FillControls() {
  for (const TMotorField& f : MotorFields()) {
    if (MotorFieldEnabled(f, Edited.BoardIC, Edited.DriveIC))
      Edits[f.Control]->setText(QString::fromStdString(FormatMotorField(f, Edited)));
  }
  if (Edited.BoardIC != 1) return;
  // The type is found again from the values instead of being trusted as stored, so the button
  // names the set that the values now match.
  Edited.MDriveType = Edited.FindDriveTypeDefaults();
  TypeButton->setText(" " + MotorTypeName(Edited.MDriveType));
}

void COptMotorDlg::OnMachineType() {
  QMenu menu(this);
  // The menu offers the types with defaults. "User defined" is not among them, so no entry is
  // ticked when the values match no type.
  menu.setObjectName("MachineTypeMenu");
  for (int type = 0; type < N_MOTOR_TYPES; ++type) {
    QAction* a = menu.addAction(MotorTypeName(type));
    a->setData(type);
    a->setCheckable(true);
    a->setChecked(type == Edited.MDriveType);
  }
  QAction* chosen = menu.exec(TypeButton->mapToGlobal(QPoint(5, 5)));
  if (!chosen) return;
  // Stored before the defaults are loaded, because they are those of the type in the record.
  // FillControls then works the type out again, so a speed changed by the check can alter the name
  // on the button.
  Edited.MDriveType = chosen->data().toInt();
  SetCfgGroupDefaults(Edited, OG_MOTOR);
  CorrectGroups(Edited, OG_MOTOR);
  FillControls();
}

void COptMotorDlg::accept() {
  // Gives the number of the first control refused, or 0 when the fields were read. The caller's
  // record is assigned after that test, in one step.
  const int bad =
      ReadMotorFields(Edited, [this](int control) { return Edits[control]->text().toStdString(); });
  if (bad) {
    Refuse(Edits[bad]);
    return;
  }
  Record = Edited;
  QDialog::accept();
}

void OpenMotorPage(CDlgOptions& dlg) {
  COptMotorDlg page(dlg, XOptionsEdit);
  page.exec();
}

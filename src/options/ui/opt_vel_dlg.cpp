/*
 * Edits the manual move speeds and delays in XOptionsEdit. VelocityFields links a control number
 * to a member of the record, and Edits maps the same number to its widget, so filling and reading
 * are loops over that table. On OK each value is parsed and stored, then the group is corrected as
 * a whole, and only a pass without corrections applies the options and closes the page.
 */
#include "options/ui/opt_vel_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/opt_page_format.h"
#include "options/options_edit.h"
#include "options/ui/opt_page_table.h"
#include "options/velocity_fields.h"

namespace {

constexpr int kVelTemplate = 209;

}  // namespace

COptVelDlg::COptVelDlg(CDlgOptions& options) : COptPage(options, kVelTemplate, OPTDIF_VELOCITY) {
  setWindowTitle("Velocities");
  // Made in the order of the rows, which the focus follows.
  for (int id : {1225, 1235, 1240, 1223, 1231, 1241, 1871, 1872, 1873, 1245, 1246, 1060, 1062}) {
    // A number with no entry in VelocityFields would get no edit, and Edits[...] in the grid below
    // would insert a null pointer for it, so the numbers here and in the rows must match the
    // table.
    for (const TVelField& f : VelocityFields()) {
      if (f.Control != id) continue;
      const TVelArrows a = VelFieldArrows(f, Inches());
      Edits[id] = NewEdit(id, a.Min, a.Max, a.Step, a.CtrlStep, a.Format);
    }
  }
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  const char* axes[3] = {"X axis:", "Y axis:", "Z axis:"};
  for (int axis = 0; axis < 3; ++axis) grid->addWidget(new QLabel(axes[axis], this), 0, axis + 1);
  const struct {
    const char* Caption;
    int Controls[3];
  } rows[] = {{"Slow:", {1225, 1235, 1240}},
              {"Fast:", {1223, 1231, 1241}},
              {"Start velocity:", {1871, 1872, 1873}}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(r.Caption, this), row, 0);
    for (int axis = 0; axis < 3; ++axis) grid->addWidget(Edits[r.Controls[axis]], row, axis + 1);
    ++row;
  }
  const struct {
    const char* Caption;
    int Control;
    const char* Unit;
  } singles[] = {{"Move to next Y line:", 1245, "mm/min"},
                 {"Movement delay:", 1246, "ms"},
                 {"Move around contour:", 1060, "mm/min"},
                 {"Move contour slowdown:", 1062, "%"}};
  for (const auto& s : singles) {
    grid->addWidget(new QLabel(s.Caption, this), row, 0);
    grid->addWidget(Edits[s.Control], row, 1);
    grid->addWidget(new QLabel(s.Unit, this), row++, 2);
  }
  auto* column = new QVBoxLayout;
  top->addLayout(column);
  QPushButton* reset = AddButtons(column, 3);
  column->addStretch();
  connect(reset, &QPushButton::clicked, this, &COptVelDlg::OnReset);
  // The mark numbers follow neither the rows nor the control numbers: Fast X is 0, while Slow X,
  // one row above it, is 2.
  PaintDifferences({{0, Edits[1223]},
                    {1, Edits[1231]},
                    {2, Edits[1225]},
                    {3, Edits[1235]},
                    {4, Edits[1241]},
                    {5, Edits[1240]},
                    {6, Edits[1245]},
                    {7, Edits[1246]},
                    {9, Edits[1871]},
                    {10, Edits[1872]},
                    {11, Edits[1873]}});
  FillControls();
}

void COptVelDlg::FillControls() {
  for (const TVelField& f : VelocityFields())
    Edits[f.Control]->setText(QString::fromStdString(FormatVelField(f, XOptionsEdit, Inches())));
}

void COptVelDlg::accept() {
  TOptions& o = XOptionsEdit;
  // Read once before the loop, so each field is checked against the same limit whatever the loop
  // stores.
  const int vmax = o.VMax;
  for (const TVelField& f : VelocityFields()) {
    CLstEdit* edit = Edits[f.Control];
    const auto v = ParseVelField(f, edit->text().toStdString(), Inches(), vmax);
    // Stops at the first bad entry, with the earlier fields already stored in the edit copy.
    if (!v) {
      Refuse(edit);
      return;
    }
    o.*f.Field = *v;
    // Shows the value as it was stored, which matters when a later refusal or correction keeps the
    // page open.
    edit->setText(QString::fromStdString(FormatVelField(f, o, Inches())));
  }
  // Some value was corrected, so the page shows the new numbers and waits for another OK before
  // anything is applied.
  if (CorrectGroups(o, OG_VELOCITY)) {
    FillControls();
    return;
  }
  ApplyOptionsEdit();
  QDialog::accept();
}

void COptVelDlg::OnReset() {
  if (!AskReset()) return;
  SetCfgGroupDefaults(XOptionsEdit, OG_VELOCITY);
  // The result can be ignored here, since the fields are filled again in either case.
  CorrectGroups(XOptionsEdit, OG_VELOCITY);
  FillControls();
}

void OpenVelocityPage(CDlgOptions& dlg) {
  COptVelDlg page(dlg);
  page.exec();
}

/*
 * Builds a modal dialog with one number field and, on OK, parses its text into the public Angle,
 * which the caller reads after acceptance.
 */
#include "toolpath/ui/dlg_mill_rot_angle.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"
#include "toolpath/placement/mill_angle.h"

CDlgMillRotAngle::CDlgMillRotAngle(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(MILL_ROT_ANGLE_DLG_ID));
  setWindowTitle("Rotate path");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Edit = Numbered(new CLstEdit(this), MILL_ROT_ANGLE_EDIT);
  Edit->SetParams(NUMEDIT_STEP_KEYS, -36000.0, 36000.0, 1, 5, "%.1lf");
  Edit->setText(QString::asprintf("%.1f", Angle));
  row->addWidget(new QLabel("Angle (CCW):", this));
  row->addWidget(Edit);
  layout->addLayout(row);
  AddOkCancelRow(this, layout);
  Edit->selectAll();
}

void CDlgMillRotAngle::accept() {
  // A text that ReadMillAngle refuses leaves the dialog open, with the whole field selected so
  // that the next key typed replaces it.
  if (!ReadMillAngle(Edit->text().toStdString(), Angle)) {
    Edit->setFocus();
    Edit->selectAll();
    return;
  }
  QDialog::accept();
}

/*
 * Lets the user edit a proposed layer name and hands it back only once it passes the check. The
 * constructor seeds NameValue, accept() replaces it after CheckLayerName agrees, and
 * RunLayerNameDlg copies it to the caller's string only when the dialog was accepted. The optional
 * crop flag goes the other way round: the dialog holds the caller's pointer and writes through it
 * directly.
 */
#include "document/ui/layer_name_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "document/names/name_checks.h"
#include "document/ui/name_dlg_texts.h"

CLayerNameDlg::CLayerNameDlg(QWidget* parent, const std::string& name, int32_t* cropFlag)
    : QDialog(parent), NameValue(name), CropFlag(cropFlag) {
  setObjectName("957");
  setWindowTitle(LoadQStr(STR_LAYER_NAME_CAPTION));
  setModal(true);
  auto* grid = new QGridLayout(this);
  auto* label = new QLabel(LoadQStr(STR_NAME_LABEL), this);
  label->setObjectName(QString::number(IDC_NAME_LABEL));
  Edit = new QLineEdit(QString::fromStdString(name), this);
  Edit->setObjectName(QString::number(IDC_NAME));
  Edit->setMinimumWidth(220);
  label->setBuddy(Edit);
  CropBlack = new QCheckBox(LoadQStr(STR_CROP_BLACK), this);
  CropBlack->setObjectName(QString::number(IDC_CROP_BLACK));
  // A null flag counts as unchecked, and the next line hides the box.
  CropBlack->setChecked(cropFlag && *cropFlag != 0);
  CropBlack->setVisible(cropFlag != nullptr);
  auto* ok = new QPushButton(LoadQStr(STR_OK), this);
  ok->setObjectName(QString::number(DLG_OK));
  ok->setDefault(true);
  auto* cancel = new QPushButton(LoadQStr(STR_CANCEL), this);
  cancel->setObjectName(QString::number(DLG_CANCEL));
  grid->addWidget(label, 0, 0);
  grid->addWidget(Edit, 0, 1);
  grid->addWidget(ok, 0, 2);
  grid->addWidget(CropBlack, 1, 1);
  grid->addWidget(cancel, 1, 2);
  connect(ok, &QPushButton::clicked, this, &CLayerNameDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CLayerNameDlg::reject);
}

void CLayerNameDlg::accept() {
  // The name is taken as typed: blanks belong to it.
  const std::string name = Edit->text().toStdString();
  // On a refusal QDialog::accept is not reached, so exec() keeps running and neither the name nor
  // the flag changes.
  if (!CheckLayerName(name)) {
    Edit->setFocus();
    return;
  }
  NameValue = name;
  // The caller's variable must outlive the dialog, as only its address was kept.
  if (CropFlag) *CropFlag = CropBlack->isChecked() ? 1 : 0;
  QDialog::accept();
}

int RunLayerNameDlg(std::string& name, int32_t* cropFlag) {
  CLayerNameDlg dlg(QApplication::activeWindow(), name, cropFlag);
  PlaceDialogOnFrame(&dlg);
  if (dlg.exec() != QDialog::Accepted) return DLG_CANCEL;
  name = dlg.Name();
  return DLG_OK;
}

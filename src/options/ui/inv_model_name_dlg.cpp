/*
 * Asks for the name and manufacturer of an inverter model and hands them over in NameText and
 * ManufText. The constructor fills the fields from the current model, and accept closes the dialog
 * only when CheckInvModelName raises no objection.
 */
#include "options/ui/inv_model_name_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/numbered_widget.h"
#include "options/inverter_page.h"

CInvModelNameDlg::CInvModelNameDlg(QWidget* parent, const TOptions& options, bool isNew)
    : QDialog(parent), Options(options), IsNew(isNew) {
  Numbered(this, INV_NAME_DLG_ID);
  setWindowTitle("Inverter name");
  setModal(true);
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  top->addLayout(g);
  NameEdit = Numbered(new QLineEdit(this), IDC_INV_NAME);
  ManufEdit = Numbered(new QLineEdit(this), IDC_INV_MANUF);
  g->addWidget(new QLabel("Name:", this), 0, 0);
  g->addWidget(NameEdit, 0, 1);
  g->addWidget(new QLabel("(8 symbols max)", this), 0, 2);
  g->addWidget(new QLabel("Manufacturer:", this), 1, 0);
  g->addWidget(ManufEdit, 1, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  auto* ok = Numbered(new QPushButton("OK", this), 1);
  auto* cancel = Numbered(new QPushButton("Cancel", this), 2);
  // Makes Enter in either text field act as OK.
  ok->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, &CInvModelNameDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CInvModelNameDlg::reject);

  // The index is checked before it selects an entry; when no valid model is current, both fields
  // start empty. A new model starts with the texts of the current one as well.
  if (options.CurInvModel >= 0 && options.CurInvModel < MAX_INV_MODELS) {
    const TInvModelEntry& e = options.InvModels[static_cast<size_t>(options.CurInvModel)];
    NameEdit->setText(QString::fromStdString(e.Name));
    ManufEdit->setText(QString::fromStdString(e.Manuf));
  }
}

void CInvModelNameDlg::accept() {
  std::string name = NameEdit->text().toStdString();
  std::string manuf = ManufEdit->text().toStdString();
  // The result is a message id, with 0 for accepted. On a refusal the dialog stays open and
  // NameText and ManufText keep their former values.
  if (const int message = CheckInvModelName(Options, IsNew, name, manuf)) {
    ErrorWinId(message, STR_CAPTION_ERROR);
    NameEdit->setFocus();
    return;
  }
  NameText = name;
  ManufText = manuf;
  QDialog::accept();
}

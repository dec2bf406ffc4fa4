/*
 * Asks whether to save a contour, with the contents worked out elsewhere: OpenSaveIContDlg returns
 * a view that sets the boxes, the note and whether Yes is enabled. Yes passes the box states to
 * SaveIContDlgYes before the dialog ends, while No ends it only if SaveIContDlgNo agrees.
 * RunSaveIContDlg shows the dialog and reduces the outcome to one of three answers.
 */
#include "trace/ui/save_icont_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "trace/icont/save_icont_dlg_logic.h"

namespace {

// Auto-default is off, so Enter goes to the dialog's default button and not to whichever button
// has the focus.
QPushButton* AddSaveIContButton(QHBoxLayout* row, QWidget* parent, int id, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

QCheckBox* AddSaveIContBox(QVBoxLayout* layout, QWidget* parent, int id, const char* text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::number(id));
  layout->addWidget(box);
  return box;
}

}  // namespace

CDlgSaveICont::CDlgSaveICont(QWidget* parent, bool offer, bool disableYes)
    : QDialog(parent), Offer(offer) {
  const TSaveIContDlgView v = OpenSaveIContDlg(offer, disableYes);
  setObjectName(QString::number(SAVE_ICONT_DLG));
  setWindowTitle(kSaveIContCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(kSaveIContQuestion, this));
  AsWorkpiece = AddSaveIContBox(layout, this, SAVE_ICONT_AS_WORKPIECE, kSaveIContAsWorkpiece);
  ShiftLT = AddSaveIContBox(layout, this, SAVE_ICONT_SHIFT_LT, kSaveIContShiftLT);
  AsWorkpiece->setChecked(v.AsWorkpiece);
  AsWorkpiece->setEnabled(v.AsWorkpieceEnabled);
  ShiftLT->setChecked(v.ShiftLT);
  // Hidden boxes still hold the checked state set above, and OnYes reads them even then; Offer
  // goes along with them.
  AsWorkpiece->setVisible(v.ShowBoxes);
  ShiftLT->setVisible(v.ShowBoxes);
  auto* note = new QLabel(QString::fromStdString(v.Note), this);
  note->setObjectName(QString::number(SAVE_ICONT_NOTE));
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* row = new QHBoxLayout;
  QPushButton* yes = AddSaveIContButton(row, this, IDYES, "Yes");
  QPushButton* no = AddSaveIContButton(row, this, IDNO, "No");
  QPushButton* cancel = AddSaveIContButton(row, this, IDCANCEL, "Cancel");
  layout->addLayout(row);
  yes->setEnabled(v.YesEnabled);
  // When Yes is disabled no button is the default, so Enter answers nothing.
  yes->setDefault(v.YesEnabled);
  connect(yes, &QPushButton::clicked, this, &CDlgSaveICont::OnYes);
  connect(no, &QPushButton::clicked, this, &CDlgSaveICont::OnNo);
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

void CDlgSaveICont::OnYes() {
  SaveIContDlgYes(Offer, AsWorkpiece->isChecked(), ShiftLT->isChecked());
  done(IDYES);
}

void CDlgSaveICont::OnNo() {
  // A false result leaves the dialog open for another answer.
  if (SaveIContDlgNo()) done(IDNO);
}

int RunSaveIContDlg(QWidget* parent, bool offer, bool disableYes) {
  CDlgSaveICont dlg(parent, offer, disableYes);
  PlaceDialogOnFrame(&dlg, parent);
  const int answer = dlg.exec();
  // Escape or closing the window ends exec() with 0 (QDialog::Rejected), which becomes IDCANCEL
  // here.
  return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

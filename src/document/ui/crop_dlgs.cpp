/*
 * Asks the two questions of the crop commands in modal dialogs and turns the outcome into answer
 * codes. The constructors build the widgets, and the Run functions place a dialog on the frame,
 * execute it and translate its result. The layer question closes with the code of the pressed
 * button, while the edge question goes through accept, which writes to XOptions only after the
 * text has been parsed.
 */
#include "document/ui/crop_dlgs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "document/names/name_checks.h"
#include "document/ui/name_dlg_texts.h"

namespace {

QPushButton* MakeButton(QWidget* parent, int id, int textId) {
  auto* b = new QPushButton(LoadQStr(textId), parent);
  // The control number serves as the object name, so a button can be looked up by it; the parent
  // widget deletes the button.
  b->setObjectName(QString::number(id));
  return b;
}

}  // namespace

CDlgCropSelLyrs::CDlgCropSelLyrs(QWidget* parent) : QDialog(parent) {
  setObjectName("959");
  setWindowTitle(LoadQStr(STR_CROP_SEL_CAPTION));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(LoadQStr(STR_CROP_SEL_TEXT), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  QPushButton* selected = MakeButton(this, DLG_YES, STR_SELECTED_LAYERS);
  selected->setDefault(true);
  QPushButton* current = MakeButton(this, DLG_NO, STR_CURRENT_LAYER);
  QPushButton* cancel = MakeButton(this, DLG_CANCEL, STR_CANCEL);
  row->addWidget(selected);
  row->addWidget(current);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(selected, &QPushButton::clicked, this, [this] { done(DLG_YES); });
  connect(current, &QPushButton::clicked, this, [this] { done(DLG_NO); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

int RunCropSelLyrsDlg() {
  CDlgCropSelLyrs dlg(QApplication::activeWindow());
  PlaceDialogOnFrame(&dlg);
  const int answer = dlg.exec();
  // Closing the window or pressing Escape makes exec return 0, which is none of the button codes
  // and so counts as Cancel.
  return answer == DLG_YES || answer == DLG_NO ? answer : DLG_CANCEL;
}

CDlgCropWP::CDlgCropWP(QWidget* parent) : QDialog(parent) {
  setObjectName("984");
  setWindowTitle(LoadQStr(STR_CROP_WP_CAPTION));
  setModal(true);
  auto* grid = new QGridLayout(this);
  Edge = new CLstEdit(this);
  Edge->setObjectName(QString::number(IDC_EDGE));
  Edge->SetParams(NUMEDIT_STEP_KEYS, 0, 30, 0.1, 1, "%.1lf");
  Edge->setText(QString::fromStdString(FormatCropEdge(XOptions.ImgCropWpEdgeMkm)));
  QPushButton* ok = MakeButton(this, DLG_OK, STR_OK);
  ok->setDefault(true);
  QPushButton* cancel = MakeButton(this, DLG_CANCEL, STR_CANCEL);
  grid->addWidget(new QLabel(LoadQStr(STR_WP_EDGE_LABEL), this), 0, 0);
  grid->addWidget(Edge, 0, 1);
  grid->addWidget(new QLabel(LoadQStr(STR_MM), this), 0, 2);
  grid->addWidget(ok, 0, 3);
  grid->addWidget(cancel, 1, 3);
  connect(ok, &QPushButton::clicked, this, &CDlgCropWP::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgCropWP::reject);
}

// Replaces QDialog::accept so that text which does not parse keeps the dialog open with the focus
// back in the field. The value is parsed into a local, which leaves the option alone until it is
// known to be good.
void CDlgCropWP::accept() {
  int32_t mkm = 0;
  if (!ParseCropEdge(Edge->text().toStdString(), mkm)) {
    Edge->setFocus();
    return;
  }
  XOptions.ImgCropWpEdgeMkm = mkm;
  QDialog::accept();
}

int RunCropWPDlg() {
  CDlgCropWP dlg(QApplication::activeWindow());
  PlaceDialogOnFrame(&dlg);
  return dlg.exec() == QDialog::Accepted ? DLG_OK : DLG_CANCEL;
}

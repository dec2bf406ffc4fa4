/*
 * Builds the two small material dialogs and runs these and the material panels' dialogs for the
 * core. Each run function makes its dialog on the stack, places it on the frame and blocks in exec
 * until the user answers. The result comes back as a button id, or as true with the caller's
 * values replaced.
 */
#include "shell/ui/material_dlgs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "materials/material_name_flow.h"
#include "materials/ui/mt_color_dlg.h"
#include "materials/ui/mt_list_dlg.h"
#include "materials/ui/small_material_dlgs.h"

namespace {

constexpr int STR_RESTORE = 459;
constexpr int STR_SAVE_MATERIAL = 40125;

// The id is kept as the object name, from which CDlgMtAdd reads its answer back. With auto-default
// off, focus on a button does not make it the one Enter presses; the button given setDefault keeps
// that role.
QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

CMtNameDlg::CMtNameDlg(QWidget* parent, int flags) : QDialog(parent), Flags(flags) {
  setObjectName(QString::number(MTN_DLG_ID));
  setWindowTitle(QString::fromStdString(LoadStr(STR_SAVE_MATERIAL)));
  setFont(QFont("Arial", 9));
  setModal(true);
  // The flags decide the proposed name, whether No can be pressed and whether it carries the
  // restore caption.
  const TMtNameDlgInit init = MtNameDlgInit(flags);
  auto* layout = new QVBoxLayout(this);
  auto* line = new QHBoxLayout;
  auto* label = new QLabel("&Name:", this);
  label->setObjectName(QString::number(MTN_NAME_LABEL));
  Name = new QLineEdit(QString::fromStdString(init.Name), this);
  Name->setObjectName(QString::number(MTN_NAME_EDIT));
  Name->setMaxLength(static_cast<int>(MTN_MAX_TEXT));
  label->setBuddy(Name);
  line->addWidget(label);
  line->addWidget(Name);
  layout->addLayout(line);
  auto* row = new QHBoxLayout;
  QPushButton* yes = AddButton(row, this, IDOK, "&Yes");
  QPushButton* no =
      AddButton(row, this, ID_MT_NAME_NO,
                init.NoIsRestore ? QString::fromStdString(LoadStr(STR_RESTORE)) : QString("&No"));
  QPushButton* cancel = AddButton(row, this, IDCANCEL, "Cancel");
  layout->addLayout(row);
  yes->setDefault(true);
  no->setEnabled(init.NoEnabled);
  connect(yes, &QPushButton::clicked, this, &CMtNameDlg::OnYes);
  connect(no, &QPushButton::clicked, this, &CMtNameDlg::OnNo);
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

// A local copy of the text goes to the core. When it is refused, the dialog stays open, and the
// field is filled again from that copy and takes the focus.
void CMtNameDlg::OnYes() {
  std::string text = Name->text().toStdString();
  if (MtNameDlgYes(Flags, text)) {
    done(IDOK);
    return;
  }
  Name->setText(QString::fromStdString(text));
  Name->setFocus();
}

// No closes the dialog in any case, with its own id as the result, so the caller can tell it from
// Yes and Cancel.
void CMtNameDlg::OnNo() {
  MtNameDlgNo(Flags);
  done(ID_MT_NAME_NO);
}

CDlgMtAdd::CDlgMtAdd(QWidget* parent, const std::string& text) : QDialog(parent) {
  setObjectName(QString::number(MT_ADD_DLG_ID));
  setWindowTitle(QString::fromStdString(LoadStr(STR_CAPTION_WARNING)));
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* question = new QLabel(QString::fromStdString(text), this);
  question->setObjectName(QString::number(MT_ADD_TEXT));
  question->setWordWrap(true);
  layout->addWidget(question);
  auto* row = new QHBoxLayout;
  QPushButton* yes = AddButton(row, this, IDYES, "Yes");
  QPushButton* no = AddButton(row, this, IDNO, "No");
  QPushButton* all = AddButton(row, this, ID_YES_FOR_ALL, "Yes for all");
  layout->addLayout(row);
  no->setDefault(true);
  // The button is captured by value, since the loop variable is gone when a click comes.
  for (QPushButton* b : {yes, no, all})
    connect(b, &QPushButton::clicked, this, [this, b] { done(b->objectName().toInt()); });
}

int CQtMaterialDialogs::RunMtNameDlg(int flags) {
  CMtNameDlg dlg(Parent, flags);
  PlaceDialogOnFrame(&dlg, Parent);
  const int answer = dlg.exec();
  // Esc ends the dialog with Rejected, the Cancel button with IDCANCEL; the caller gets IDCANCEL
  // for both.
  return answer == QDialog::Rejected ? IDCANCEL : answer;
}

int CQtMaterialDialogs::AskMtAdd(const std::string& text) {
  CDlgMtAdd dlg(Parent, text);
  PlaceDialogOnFrame(&dlg, Parent);
  const int answer = dlg.exec();
  // Esc rejects the dialog: the caller gives up.
  return answer == QDialog::Rejected ? IDCANCEL : answer;
}

int CQtMaterialDialogs::RunMtList() {
  CMtList dlg(Parent);
  PlaceDialogOnFrame(&dlg, Parent);
  return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The casts carry the 32 bits across unchanged: -1 goes in as 0xFFFFFFFF, and that result comes
// back as -1. On cancel color keeps its value.
bool CQtMaterialDialogs::RunMtColor(int32_t& color) {
  CDlgMtColor dlg(Parent, static_cast<uint32_t>(color));
  PlaceDialogOnFrame(&dlg, Parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  color = static_cast<int32_t>(dlg.Result());
  return true;
}

bool CQtMaterialDialogs::RunAmpDotOptions(int& brightness, int& limit) {
  CAmpDotOptions dlg(Parent, brightness, limit);
  PlaceDialogOnFrame(&dlg, Parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  // Both values are written only after acceptance, so a cancelled dialog leaves the caller's pair
  // as it was.
  brightness = dlg.Values().Brightness;
  limit = dlg.Values().Limit;
  return true;
}

bool CQtMaterialDialogs::RunRasterElementSize(int& size) {
  CDlgRasterMSz dlg(Parent, size);
  PlaceDialogOnFrame(&dlg, Parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  size = dlg.Size();
  return true;
}

/*
 * Collects the path for a new layout, either typed or picked as a file. The state lives in Choice:
 * accept() and OnFile() let it decide, ShowChoice() copies it back into the widgets, and the
 * dialog closes only when Choice reports that it is done. RunLayoutNameDlg then reads the path and
 * the replaced files from it.
 */
#include "document/ui/layout_name_dlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/files/path_names.h"
#include "common/files/user_folders.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "document/ui/name_dlg_texts.h"

namespace {

constexpr size_t kFolderShown = 36;


QPushButton* MakePlainButton(QWidget* parent, int id, int textId) {
  auto* b = new QPushButton(LoadQStr(textId), parent);
  b->setObjectName(QString::number(id));
  // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
  // Turned off here, Enter stays with OK, the one made default.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

CLayoutNameDlg::CLayoutNameDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("958");
  setWindowTitle(LoadQStr(STR_LAYOUT_CAPTION));
  setModal(true);
  std::string folder = GetLastVisitedDir("");
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The folder comes without trailing slashes, "/a/b//" as "/a/b"; the size test above leaves the
  // root "/" alone.
  Choice.Folder = folder;

  auto* grid = new QGridLayout(this);
  auto* nameLabel = new QLabel(LoadQStr(STR_LAYOUT_NAME_LABEL), this);
  nameLabel->setObjectName(QString::number(IDC_NAME_LABEL));
  Edit = new QLineEdit(this);
  Edit->setObjectName(QString::number(IDC_NAME));
  Edit->setMinimumWidth(220);
  auto* folderCaption = new QLabel(LoadQStr(STR_FOLDER_LABEL), this);
  FolderLabel = new QLabel(this);
  FolderLabel->setObjectName(QString::number(IDC_FOLDER));
  auto* hint = new QLabel(LoadQStr(STR_LAYOUT_HINT), this);
  hint->setObjectName(QString::number(IDC_HINT));
  hint->setWordWrap(true);
  QPushButton* ok = MakePlainButton(this, DLG_OK, STR_OK);
  ok->setDefault(true);
  QPushButton* cancel = MakePlainButton(this, DLG_CANCEL, STR_CANCEL);
  QPushButton* file = MakePlainButton(this, DLG_FILE, STR_FILE_BUTTON);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(Edit, 0, 1);
  grid->addWidget(ok, 0, 2);
  grid->addWidget(folderCaption, 1, 0);
  grid->addWidget(FolderLabel, 1, 1);
  grid->addWidget(cancel, 1, 2);
  grid->addWidget(hint, 2, 0, 1, 2);
  grid->addWidget(file, 2, 2, Qt::AlignTop);
  connect(ok, &QPushButton::clicked, this, &CLayoutNameDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CLayoutNameDlg::reject);
  connect(file, &QPushButton::clicked, this, &CLayoutNameDlg::OnFile);
  // Must come after Edit and FolderLabel exist, since it writes to both.
  ShowChoice();
}

// Shortens a copy only; Choice keeps the full folder, which the tooltip shows.
void CLayoutNameDlg::ShowChoice() {
  std::string folder = Choice.Folder;
  ShortenPath(folder, kFolderShown);
  FolderLabel->setText(QString::fromStdString(folder));
  FolderLabel->setToolTip(QString::fromStdString(Choice.Folder));
  Edit->setText(QString::fromStdString(Choice.Name));
}

void CLayoutNameDlg::accept() {
  // Both values are saved before Ok() runs: it may change the chosen file, and ShowChoice() then
  // overwrites the text field.
  const std::string pickedBefore = Choice.ChosenFile;
  const QString typed = Edit->text();
  const bool done = Choice.Ok(typed.toStdString());
  ShowChoice();
  if (done) {
    QDialog::accept();
    return;
  }
  // A refusal leaves the text as typed, unless the file dialog just picked another name.
  if (Choice.ChosenFile == pickedBefore) Edit->setText(typed);
  Edit->setFocus();
}

void CLayoutNameDlg::OnFile() {
  const bool done = Choice.PickFile();
  ShowChoice();
  // Calls the base class directly; this dialog's own accept() would put the name through Choice.Ok
  // a second time.
  if (done) QDialog::accept();
}

// On cancel both output arguments keep what the caller put in them.
int RunLayoutNameDlg(std::string& path, std::vector<std::string>& replaced) {
  CLayoutNameDlg dlg(QApplication::activeWindow());
  PlaceDialogOnFrame(&dlg);
  if (dlg.exec() != QDialog::Accepted) return DLG_CANCEL;
  path = dlg.ResultPath();
  replaced = dlg.Replaced();
  return DLG_OK;
}

/*
 * Searches the toolpath for a typed text while staying open. Both the buttons and the shortcuts
 * end in Find, which reads the edit anew each time, so a changed text counts from the next search
 * on. The dialog has no accepting button: it ends by rejection.
 */
#include "toolpath/ui/dlg_find_text.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/numbered_widget.h"
#include "toolpath/services/find_text.h"

CDlgFindInText::CDlgFindInText(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(FIND_TEXT_DLG_ID));
  setWindowTitle("Find in text");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Edit = Numbered(new QLineEdit(QString::fromStdString(SavedFindText()), this), FIND_TEXT_EDIT);
  row->addWidget(new QLabel("Text:", this));
  row->addWidget(Edit);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* forward = Numbered(new QPushButton("Forward (Ctrl-F)", this), FIND_TEXT_FORWARD);
  auto* back = Numbered(new QPushButton("Back (Ctrl-Shift-F)", this), FIND_TEXT_BACK);
  auto* exit = Numbered(new QPushButton("Exit", this), IDCANCEL);
  forward->setDefault(true);
  for (QPushButton* b : {forward, back, exit}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(forward, &QPushButton::clicked, this, [this] { Find(false); });
  connect(back, &QPushButton::clicked, this, [this] { Find(true); });
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  // Owned by the dialog, the shortcuts work while it is the active window, whichever of its
  // controls has the focus.
  auto* keyForward = new QShortcut(QKeySequence("Ctrl+F"), this);
  auto* keyBack = new QShortcut(QKeySequence("Ctrl+Shift+F"), this);
  connect(keyForward, &QShortcut::activated, this, [this] { Find(false); });
  connect(keyBack, &QShortcut::activated, this, [this] { Find(true); });
  Edit->selectAll();
}

// Remembers the focused control before searching, as a message or the search may move the focus,
// and gives it back afterwards. Repeated presses of the same button thus keep working from the
// keyboard.
void CDlgFindInText::Find(bool backward) {
  QWidget* focus = focusWidget();
  const std::string text = Edit->text().toStdString();
  if (text.empty())
    ShowFindTextEmpty();
  else
    FindNextText(text, backward);
  if (focus) focus->setFocus();
}

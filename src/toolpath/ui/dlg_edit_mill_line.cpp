/*
 * Lets the user change, insert or delete one line of the program, but only records the choice. The
 * buttons other than Reset and Cancel lead to Finish, which checks the text and stores the action
 * and the accepted text before closing. The caller reads both afterwards and does the edit itself.
 */
#include "toolpath/ui/dlg_edit_mill_line.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/numbered_widget.h"
#include "toolpath/edit/edit_line.h"
#include "toolpath/gcode/gcode_errors.h"

namespace {

constexpr int kMsgEmpty = 1037;

}  // namespace

CDlgEditMillLine::CDlgEditMillLine(int line, const std::string& text, int lineCount,
                                   QWidget* parent)
    : QDialog(parent), Line(line), Opened(text) {
  setObjectName(QString::number(EDIT_MILL_LINE_DLG_ID));
  setWindowTitle("Edit mill path line");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Edit = Numbered(new QLineEdit(QString::fromStdString(text), this), EDIT_MILL_LINE_EDIT);
  Edit->setMaxLength(EDIT_LINE_MAX_TEXT);
  Edit->setMinimumWidth(360);
  row->addWidget(new QLabel("Line:", this));
  row->addWidget(Edit);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto add = [&](const char* caption, int id) {
    auto* b = Numbered(new QPushButton(caption, this), id);
    // A focused auto-default button would take the Enter key; with this off, Enter in the edit or
    // on another button goes to OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* ok = add("OK", IDOK);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { Finish(EDIT_LINE_REPLACE); });
  connect(add("Reset", EDIT_MILL_LINE_RESET), &QPushButton::clicked, this,
          [this] { Edit->setText(QString::fromStdString(Opened)); });
  connect(add("Cancel", IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
  connect(add("Insert before", EDIT_LINE_INSERT_BEFORE), &QPushButton::clicked, this,
          [this] { Finish(EDIT_LINE_INSERT_BEFORE); });
  connect(add("Insert after", EDIT_LINE_INSERT_AFTER), &QPushButton::clicked, this,
          [this] { Finish(EDIT_LINE_INSERT_AFTER); });
  QPushButton* del = add("Delete", EDIT_LINE_DELETE);
  del->setEnabled(lineCount > 1);
  connect(del, &QPushButton::clicked, this, [this] { Finish(EDIT_LINE_DELETE); });
  layout->addLayout(buttons);
  Edit->selectAll();
}

void CDlgEditMillLine::Finish(int action) {
  // Deleting needs no valid text, so it skips the check and works even when the edit holds
  // something the reader would refuse. Accepted stays empty.
  if (action == EDIT_LINE_DELETE) {
    Chosen = action;
    QDialog::accept();
    return;
  }
  const std::string typed = Edit->text().toStdString();
  std::string accepted;
  const int code = CheckEditedLine(typed, action, Line, accepted);
  if (code == EDIT_LINE_EMPTY) {
    ErrorWinId(kMsgEmpty, STR_CAPTION_WARNING);
  } else if (code != 0) {
    ShowGFileError(code, Line + 1);
  } else {
    // OK with the line as it was changes nothing.
    Chosen = action == EDIT_LINE_REPLACE && accepted == Opened ? 0 : action;
    // Stored even when the action is 0, so a caller has to look at Action before using Result.
    Accepted = accepted;
    QDialog::accept();
    return;
  }
  // Reached only after a refusal: the dialog stays open with the typed text untouched, ready to be
  // corrected.
  Edit->setFocus();
}

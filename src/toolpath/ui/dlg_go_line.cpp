/*
 * Turns a typed line number, counted from 1, into a line index, counted from 0. The dialog closes
 * with OK only once CheckGoLineNumber has given an index.
 */
#include "toolpath/ui/dlg_go_line.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

#include "common/frame/ui_services.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"
#include "toolpath/services/go_line.h"

CDlgGoLine::CDlgGoLine(int curLine, int lineCount, QWidget* parent)
    : QDialog(parent), LineCount(lineCount) {
  setObjectName(QString::number(GO_LINE_DLG_ID));
  setWindowTitle("Go to line");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Edit = Numbered(new CLstEdit(this), GO_LINE_EDIT);
  Edit->SetParams(NUMEDIT_STEP_KEYS, 1, lineCount + 1, 1, 10, "%d");
  // Index 4 is offered as 5; with no current line (-1) the box starts at 1.
  Edit->setText(QString::number(curLine >= 0 ? curLine + 1 : 1));
  row->addWidget(new QLabel("Line number:", this));
  row->addWidget(Edit);
  row->addWidget(Numbered(new QLabel(QString("(1 .. %1)").arg(lineCount), this), GO_LINE_RANGE));
  layout->addLayout(row);
  AddOkCancelRow(this, layout);
  Edit->selectAll();
}

void CDlgGoLine::accept() {
  int number = 0;
  const QByteArray text = Edit->text().toLatin1();
  // Reads the leading whole number, so "12.7" gives 12; a text without one becomes 0, which lies
  // outside the program.
  if (std::sscanf(text.constData(), "%d", &number) != 1) number = 0;
  const int index = CheckGoLineNumber(number, LineCount);
  if (index < 0) {
    Edit->setFocus();
    Edit->selectAll();
    return;
  }
  // Set only on success, so a refused number leaves ChosenLine as it was, -1 at first.
  Chosen = index;
  QDialog::accept();
}

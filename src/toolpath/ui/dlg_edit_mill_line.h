#pragma once
// "Edit mill path line": the current line of the milling program in an edit. OK replaces it,
// Insert before and Insert after add the edited text as a new line beside it, Delete (offered
// only when the program has more than one line) removes it; Reset brings back the text as
// opened. A text the reader refuses shows the reader's error and keeps the dialog.

#include <QDialog>
#include <string>

class QLineEdit;

constexpr int EDIT_MILL_LINE_DLG_ID = 978;
constexpr int EDIT_MILL_LINE_EDIT = 2100;
constexpr int EDIT_MILL_LINE_RESET = 7;

class CDlgEditMillLine : public QDialog {
  Q_OBJECT
 public:
  CDlgEditMillLine(int line, const std::string& text, int lineCount, QWidget* parent = nullptr);
  // Once accepted: the action (EDIT_LINE_*, 0 when nothing changes) and the accepted text.
  int Action() const { return Chosen; }
  const std::string& Result() const { return Accepted; }

 private:
  void Finish(int action);

  QLineEdit* Edit = nullptr;
  int Line = 0;
  std::string Opened;
  std::string Accepted;
  int Chosen = 0;
};

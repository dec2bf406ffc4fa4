#pragma once
// "Go to line": the operator types a line number of the toolpath (1 .. line count); OK with a
// number outside the program shows 838 and keeps the dialog.

#include <QDialog>

class CLstEdit;

constexpr int GO_LINE_DLG_ID = 443;
constexpr int GO_LINE_EDIT = 1563;
constexpr int GO_LINE_RANGE = 1565;

class CDlgGoLine : public QDialog {
  Q_OBJECT
 public:
  // curLine: the current line's index, -1 none.
  CDlgGoLine(int curLine, int lineCount, QWidget* parent = nullptr);
  // The chosen line's index once the dialog was accepted.
  int ChosenLine() const { return Chosen; }
  void accept() override;

 private:
  CLstEdit* Edit = nullptr;
  int LineCount = 0;
  int Chosen = -1;
};

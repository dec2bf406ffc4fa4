#pragma once
// "Find in text": the text to look for in the toolpath, searched forward or back (also with
// Ctrl+F and Ctrl+Shift+F anywhere in the dialog); the dialog stays open between searches.

#include <QDialog>

class QLineEdit;

constexpr int FIND_TEXT_DLG_ID = 469;
constexpr int FIND_TEXT_EDIT = 1694;
constexpr int FIND_TEXT_FORWARD = 1695;
constexpr int FIND_TEXT_BACK = 1696;

class CDlgFindInText : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFindInText(QWidget* parent = nullptr);

 private:
  void Find(bool backward);
  QLineEdit* Edit = nullptr;
};

#pragma once
// CLayoutNameDlg: asks for the name and folder of a new layout. The folder starts as the one
// the file dialogs last visited; "File..." picks a file instead, whose name and folder the
// layout takes (always with the layout extension). OK closes only on a valid name and, when a
// layout of that path exists, after the user agreed to replace the files the question lists
// (TLayoutNameChoice). The dialog deletes nothing itself.

#include <QDialog>
#include <string>
#include <vector>

#include "document/names/name_checks.h"

class QLabel;
class QLineEdit;

class CLayoutNameDlg final : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDC_NAME_LABEL = 1200, IDC_FOLDER = 1875, IDC_HINT = 1876, IDC_NAME = 1877 };

  explicit CLayoutNameDlg(QWidget* parent);

  // After OK: the layout file to write, and the files of an earlier layout there that the
  // new one replaces.
  const std::string& ResultPath() const { return Choice.ResultPath; }
  const std::vector<std::string>& Replaced() const { return Choice.Replaced; }

  void accept() override;

 private:
  void OnFile();
  void ShowChoice();

  TLayoutNameChoice Choice;
  QLineEdit* Edit = nullptr;
  QLabel* FolderLabel = nullptr;
};

// Runs the dialog over the main window: IDOK (1) with the layout's path and the files it
// replaces, else IDCANCEL (2).
int RunLayoutNameDlg(std::string& path, std::vector<std::string>& replaced);

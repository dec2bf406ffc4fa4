#pragma once
// "Work List": the jobs of the current work mode, one row each, with the total line under the
// list and "Report", which writes the same list to "lst.txt". The column widths come from the
// main frame's set of the mode and go back there as the dialog closes.

#include <QDialog>
#include <string>
#include <vector>

#include "work/worklist/work_list_rows.h"

class QLabel;
class QTableView;

constexpr int WORK_LIST_DLG_ID = 157;
constexpr int WORK_LIST_CTRL = 1089;
constexpr int WORK_LIST_REPORT = 3;
constexpr int WORK_LIST_TOTAL = 1357;

class CWorkList : public QDialog {
  Q_OBJECT
 public:
  // widths: the mode's column widths, read now and written as the dialog closes.
  CWorkList(int mode, bool inches, std::vector<int>& widths, QWidget* parent = nullptr);
  ~CWorkList() override;

  // Fills the list; on a damaged file shows 826, deletes the file and returns false (the
  // caller then ends the dialog with Cancel).
  bool OnInitDialog();
  // "Report": writes "lst.txt" and says so on the status bar.
  void OnReport();

 private:
  // Keeps the columns' widths in the main frame's set.
  void StoreWidths();

  int Mode;
  bool Inches;
  std::vector<int>& Widths;
  std::string ListPath;
  TWorkList List;
  QTableView* View = nullptr;
  QLabel* Total = nullptr;
};

// Runs the dialog modally over the parent.
void ShowWorkList(std::vector<int>& widths, QWidget* parent);

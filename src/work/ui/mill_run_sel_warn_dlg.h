#pragma once
// "There is a selection in the toolpath" (457): a milling start with selected toolpath lines
// asks whether to mill only them. The main frame's work seam runs it modally.

#include <QDialog>

class CDlgMillRunSel_Warn : public QDialog {
 public:
  explicit CDlgMillRunSel_Warn(QWidget* parent);
  void reject() override;
};

// 6 "Selection only", 7 "Whole toolpath", 2 Cancel (also Escape).
int RunMillRunSelWarn(QWidget* parent);

#pragma once
// The "Save contour and exit" dialog (977), asked before a contour mode ends. What it shows and
// what its buttons decide comes from the core (trace/icont/save_icont_dlg_logic.h).

#include <QDialog>

class QCheckBox;

class CDlgSaveICont : public QDialog {
 public:
  // offer: the two workpiece options are shown; disableYes: Yes cannot be chosen.
  CDlgSaveICont(QWidget* parent, bool offer, bool disableYes);

 private:
  void OnYes();
  void OnNo();

  bool Offer;
  QCheckBox* AsWorkpiece;
  QCheckBox* ShiftLT;
};

// Runs the dialog modally over the window; 6 Yes, 7 No, 2 Cancel (also when closed).
int RunSaveIContDlg(QWidget* parent, bool offer, bool disableYes);

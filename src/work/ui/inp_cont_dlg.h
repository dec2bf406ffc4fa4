#pragma once
// CInpContDlg: the Input contour panel (tool panel 9), which lives as long as the input-contour
// mode: it shows how many points the contour has, and Save/Exit leaves the mode with its save
// question. Its window's end ends the mode (OnIContPanelDestroyed). Stepping through the
// points, editing them and the view's zoom buttons are not built yet (docs/stand-ins.md).

#include "common/ui/tool_dlg.h"

class QLabel;
class QPushButton;

enum : int {
  IDC_ICONT_TOTAL = 2070,
  IDC_ICONT_SAVE_EXIT = 2078,
};

class CInpContDlg : public CToolDlg {
 public:
  CInpContDlg();
  ~CInpContDlg() override;

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // The contour has points that were neither saved nor discarded.
  bool HasPoints = false;

 protected:
  // The close box is Save/Exit: the points are not dropped unasked.
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* Total;
  QPushButton* SaveExit;
};

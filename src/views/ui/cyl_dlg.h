#pragma once
// CCylDlg: the Cylinder panel (tool panel 3). It edits the cylinder's diameter and shows its
// circumference and the real X and Y steps of the engraving grid on its surface; the rules are
// views/panels/cyl_values.h.

#include "common/ui/tool_dlg.h"

class CLstEdit;
class QLabel;

enum : int {
  IDC_CYL_DIAM_LABEL = 1215,
  IDC_CYL_DIAM = 1217,
  IDC_CYL_CIRCLE_LABEL = 1218,
  IDC_CYL_CIRCLE = 1220,
  IDC_CYL_STEP_X_LABEL = 1222,
  IDC_CYL_STEP_X = 1224,
  IDC_CYL_STEP_Y_LABEL = 1227,
  IDC_CYL_STEP_Y = 1230,
};

class CCylDlg : public CToolDlg {
  Q_OBJECT
 public:
  CCylDlg();

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // Takes the diameter edit's text (only for its id): a diameter inside the range becomes the
  // option, and every value is shown again, so that a refused entry reverts.
  void ApplyEdit(int controlId);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowValues(unsigned bits);

  CLstEdit* Diameter;
  QLabel* Circle;
  QLabel* StepX;
  QLabel* StepY;
};

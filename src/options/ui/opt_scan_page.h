#pragma once
// "3D scaner options": the relief scanner's settings of the edit copy XOptionsEdit: the laser
// distance sensor's measurement unit, the interpolation of void areas, the filtering cycles, the
// touch sensor's values (shown, checked, never editable) and the STL export's type and volume
// size. A bad entry shows no message: the field shows the stored value again and OK puts the
// focus on it. The touch sensor's fields store each valid step of their arrows at once.

#include "options/ui/opt_page.h"

class QComboBox;

class COptSurfDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptSurfDlg(CDlgOptions& options);
  void accept() override;

 private:
  void Refill();
  // Reads the field into the edit copy and shows the stored value again; false when refused.
  bool ParseField(int control);
  void OnReset();

  QComboBox* StlType = nullptr;
};

#pragma once
// "Impact engraving options": the impact settings of the edit copy XOptionsEdit: the maximum X
// speed, the maximum impact and marking frequencies, the two acceleration ramps, the magnet
// check and its filter, the list of impact frequencies and the step dividers of impact
// engraving. A ramp off the motor's step grid is corrected and reported (184) before OK passes;
// new speed or frequency limits reach the options in force and the current layer's material
// at once.

#include "options/ui/opt_page.h"

class COptImpactDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptImpactDlg(CDlgOptions& options);
  void accept() override;

 private:
  void FillControls();
  void OnDivider(int axis);
  void OnReset();
};

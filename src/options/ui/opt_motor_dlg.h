#pragma once
// COptMotorDlg: the option page "Motor drive parameters": the stepper drivers' currents per
// axis, the milling moves' start velocities, accelerations and maximum velocities, the default
// fast feed and the machine type that brings a set of them. It edits a copy of the record it is
// given and gives the copy back on OK; what the board does not let it change stays disabled.

#include <map>

#include "common/options/options_record.h"
#include "options/ui/opt_page.h"

class QLabel;
class QPushButton;

class COptMotorDlg final : public COptPage {
  Q_OBJECT
 public:
  // record: what the page edits (the Options dialog's edit copy, or the configuration page's).
  COptMotorDlg(CDlgOptions& options, TOptions& record);

  void accept() override;
  const TOptions& Copy() const { return Edited; }

 private:
  void FillControls();
  void OnMachineType();

  TOptions& Record;
  TOptions Edited;
  std::map<int, CLstEdit*> Edits;
  QPushButton* TypeButton = nullptr;
};

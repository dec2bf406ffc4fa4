#pragma once
// "Milling": the milling settings of the edit copy XOptionsEdit: the default feeds (in mm/s in
// both units), the spindle's acceleration, the tool position's autosave, the listing's font
// size, the drive mapping, the direction-change delay, the fast Z plunge, the return to the
// workpiece zero, the spindle stop on pause, the height to continue interrupted milling, the
// level sensor's offset, the contour type, the tool height sensor and the automatic deep-dive
// check. OK assigns the whole edit copy to the options in force; a new font size renews the
// listing's font in milling.

#include "options/ui/opt_page.h"

class QCheckBox;
class QComboBox;

class COptMillDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptMillDlg(CDlgOptions& options);
  void accept() override;

 private:
  void FillControls();
  // The sensor fields' labels, arrows and enabled state for the edit copy's type.
  void SetToolSensorType();
  void FillToolSensor();
  void OnSensorTypeChange(int index);
  void OnReset();

  QCheckBox* FastPlunge = nullptr;
  QComboBox* SensorType = nullptr;
  bool FontChanged = false;
};

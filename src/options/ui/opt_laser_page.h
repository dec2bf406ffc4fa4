#pragma once
// "Laser engraving options": the laser settings of the edit copy XOptionsEdit, those that exist
// per laser type shown and stored for the type chosen (CO2 tube or diode): feeds, PWM frequency,
// test impulse, power-off time, focus distance, sensor offsets, the water pressure or
// temperature limit; the accelerations with the X speed they reach; the surface level control;
// the laser distance sensor with its level control and Z divider; the step dividers of laser
// engraving.

#include "options/ui/opt_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class COptLaserDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptLaserDlg(CDlgOptions& options);
  void accept() override;

 private:
  // FILL_ENABLE: the sensor's Z divider follows the level control; FILL_VALUES: every value.
  enum : unsigned { FILL_ENABLE = 1, FILL_VALUES = 2 };
  void FillControls(unsigned flags);
  void ShowAccelHint();
  void OnTypeChange(int index);
  void OnLevelControl(bool on);
  void OnDivider(int axis);
  void OnSensorDivider();
  void OnReset();

  QComboBox* Type = nullptr;
  QCheckBox* LevelControl = nullptr;
  QGroupBox* SensorGroup = nullptr;
  QLabel* AccelHint = nullptr;
};

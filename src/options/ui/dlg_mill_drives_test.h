#pragma once
// "Drives test" (965): the drive test of one milling axis and that axis's drive settings,
// edited directly in the options in force. Choosing another axis shows its values; OK stores
// every field in turn and stops at the first wrong one (838, the focus on it); Reset, after its
// question, brings back a new record's values for the length, the passes and the axis's drive.
// Every field is in millimetres, as its label says, whatever the unit setting.

#include <QDialog>
#include <array>

#include "options/drive_test_fields.h"

class CLstEdit;
class QComboBox;

enum : int {
  IDC_DRIVE_TEST_AXIS = 1944,
  IDC_DRIVE_TEST_LENGTH = 1945,
  IDC_DRIVE_TEST_PASSES = 1946,
  IDC_DRIVE_TEST_START_V = 1947,
  IDC_DRIVE_TEST_ACCEL = 1948,
  IDC_DRIVE_TEST_MAX_V = 1949,
  IDC_DRIVE_TEST_REF_VOLTAGE = 1950,
  IDC_DRIVE_TEST_DIRECTION = 1951,
  IDC_DRIVE_TEST_RESET = 7
};

class CDlgMillDrivesTest final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgMillDrivesTest(QWidget* parent = nullptr);

  void accept() override;

 private:
  void OnInitDialog();
  void OnAxisChanged(int axis);
  void OnReset();
  void FillFields();

  int Axis = 0;
  QComboBox* AxisBox = nullptr;
  QComboBox* DirectionBox = nullptr;
  std::array<CLstEdit*, DTF_COUNT> Fields{};
};

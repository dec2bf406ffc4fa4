#pragma once
// "Rotate path": the angle in degrees, counter-clockwise, by which the program is turned.

#include <QDialog>

class CLstEdit;

constexpr int MILL_ROT_ANGLE_DLG_ID = 465;
constexpr int MILL_ROT_ANGLE_EDIT = 1688;

class CDlgMillRotAngle : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgMillRotAngle(QWidget* parent = nullptr);
  void accept() override;

  // In [0, 360) once the dialog was accepted.
  double Angle = 0;

 private:
  CLstEdit* Edit = nullptr;
};

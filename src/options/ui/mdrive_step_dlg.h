#pragma once
// "Drive step" (973): a motor step of one axis typed in mm, or found from the screw step it
// makes with a 200-step motor. The two edits follow each other; OK checks the step and stores
// it in the record, a step out of range is refused with 838 and the focus on it.

#include <QDialog>

class CLstEdit;
class QLineEdit;
class TOptions;

enum : int { IDC_DRIVE_STEP = 2024, IDC_SCREW_STEP = 2025 };

class CMDriveStepDlg final : public QDialog {
  Q_OBJECT
 public:
  // The dialog on the record's step of the axis (0..2).
  CMDriveStepDlg(QWidget* parent, TOptions& rec, int axis);

  int Value() const { return StepValue; }
  void accept() override;

 private:
  void ShowValues();
  void OnDriveStepChanged();
  void OnScrewStepChanged();

  TOptions& Rec;
  int Axis = 0;
  int StepValue = 0;
  bool Showing = false;
  QLineEdit* DriveStep = nullptr;
  CLstEdit* ScrewStep = nullptr;
};

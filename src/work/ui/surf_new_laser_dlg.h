#pragma once
// "Create releif" (968): the size, step and scan feed of a new relief scan, the feed
// recommended for the step and the working time, refreshed every second. What it checks and
// computes lives in work/scan/new_relief_form.h; OK stores the settings in the options.

#include <QDialog>
#include <QTimer>

#include "work/scan/new_relief_form.h"

class CLstEdit;
class QLabel;

class CDlgSurfNewLaser final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSurfNewLaser(QWidget* parent);

  void accept() override;
  // The timer's step: the working time when every field is good, else nothing.
  void Tick();

 private:
  void ShowAll();
  void OnStepText();
  void OnReset();
  void StepBy(bool up);
  CLstEdit* FieldOf(TNewReliefField f) const;

  TNewReliefForm Form;
  CLstEdit* Width = nullptr;
  CLstEdit* Height = nullptr;
  CLstEdit* Step = nullptr;
  CLstEdit* Feed = nullptr;
  QLabel* Recommend = nullptr;
  QLabel* WorkTime = nullptr;
  QTimer Timer;
  bool Updating = false;
};

// The dialog over the main window: 1 OK, 2 Cancel.
int RunSurfNewLaserDlg(QWidget* parent);

#pragma once
// The "Scan for machines" wizard (192): the machines on the USB bus and the COM ports in four
// columns, and the step the wizard is at (machine_wizard.h holds its logic). "Continue" scans,
// then makes the configurations and shortcuts, then reads "Exit": the dialog then closes with
// OK and the program is meant to close, so the user starts it again from a shortcut. "Cancel"
// leaves at any step. While the COM ports are asked the dialog takes no input; Esc stops.

#include <QDialog>

#include "link/search/machine_wizard.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

class CDlgFindHard final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFindHard(QWidget* parent = nullptr);

  // The wizard ended with its "Exit" step.
  bool ExitChosen() const { return Exit; }
  const TMachineWizard& Wizard() const { return Logic; }

  // Esc while busy stops the query instead of closing.
  void reject() override;

 private:
  void OnContinue();
  void OnComCheck(bool on);
  void OnTimer();
  void DrawTexts();
  void DrawAllRows();
  void DrawRow(int row, bool whole);
  void SetBusy(bool busy);

  TMachineWizard Logic;
  QLabel* Text = nullptr;
  QTreeWidget* List = nullptr;
  QCheckBox* ComCheck = nullptr;
  QPushButton* Next = nullptr;
  QPushButton* Cancel = nullptr;
  QTimer* Timer = nullptr;
  bool Busy = false;
  bool StopAsked = false;
  bool Exit = false;
};

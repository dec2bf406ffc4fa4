#pragma once
// The modeless "Resume Job" dialog (153) that offers, at the start of the program, the job
// saved with Save & Exit: "Continue" gives the machine its zero point and position and the job
// goes on, "Stop" keeps the job for "Continue work" only, "Exit" closes the program and keeps
// the job for the next start. A laser machine outside milling shows the water-pump sensor box,
// which the machine's option takes after each button. While it is open the machine counts as
// busy; a Continue that fails leaves it open.
//
// It has no parent, so it stays on the screen however the main window is arranged, and is
// placed over the main window when it opens. Its buttons close it through the main frame,
// whose one pointer to it is cleared at once; it deletes itself once it has closed.

#include <QDialog>

class QCheckBox;

class CDlgResume final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgResume(QWidget* frame);

  // Esc and the window's close leave it open: one of its buttons decides.
  void reject() override {}

 private:
  void OnContinue();
  void OnStop();
  void OnExit();
  void OnPumpBox(bool checked);

  QCheckBox* PumpBox = nullptr;
};

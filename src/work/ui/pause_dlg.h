#pragma once
// The modeless pause dialog "Pause & Wait" (151) while the controller holds a job paused: the
// reason of the pause and what the operator can do. "Continue" asks the job to resume, "Stop"
// ends it, "Save & Exit" stops the machine, saves the job for the next start and closes the
// program (not for a scan-grid trace or the relief scan); each only while work runs. The dialog
// never closes itself: the work monitor closes it once the job runs again or no work runs.
//
// It has no parent, so it stays on the screen however the main window is arranged, and is
// placed over the main window when it opens.

#include <QDialog>
#include <cstdint>
#include <functional>

// PauseReasonFlags bits.
enum : int32_t {
  PAUSE_REASON_COOLING = 0x40,      // laser overheating or water pump failure
  PAUSE_REASON_NO_DIALOG = 0x80,    // resume without asking
  PAUSE_REASON_LASER_SENSOR = 0x100 // laser distance sensor out of range
};

class CDlgPause final : public QDialog {
  Q_OBJECT
 public:
  // frame: the window it is placed over; resume: what Continue asks (the work monitor's
  // resume request unless a test listens).
  CDlgPause(int32_t reasonFlags, QWidget* frame, std::function<void()> resume = {});

  // Esc and the window's close leave it open: it goes when the job runs again.
  void reject() override {}

  int32_t ReasonFlags() const { return Reasons; }

 private:
  void OnContinue();
  void OnStop();
  void OnSaveExit();

  int32_t Reasons;
  std::function<void()> Resume;
};

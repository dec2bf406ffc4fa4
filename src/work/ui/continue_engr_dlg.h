#pragma once
// "Continue working" (222): before an interrupted engraving task goes on, the operator checks
// where the work head stands: the frame and the tool's X and Y from the workpiece zero point.
// "Continue" starts the task's command; "Cancel" (or Esc) gives the continue up, and the head
// can be moved with the Frames panel and the engraving started from there. Modeless; it
// deletes itself when it closes.

#include <QDialog>
#include <cstdint>

#include "work/moves/work_status_pos.h"

class CDlgWContinueEngr final : public QDialog {
  Q_OBJECT
 public:
  // Sets up the work status at the machine's end position for the frame and fills its texts.
  CDlgWContinueEngr(int32_t frame, QWidget* frame_window);
  ~CDlgWContinueEngr() override;

  // Where the task goes on, which the 2D view marks while the dialog is open.
  const TResumeWorkPos& ResumeWorkPos() const { return ResumePos; }
  void reject() override;

 private:
  void OnContinue();

  TResumeWorkPos ResumePos;
};

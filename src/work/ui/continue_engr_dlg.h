#pragma once
// "Continue working" (222): before an interrupted engraving task goes on, the operator checks
// where the work head stands: the frame and the tool's X and Y from the workpiece zero point.
// "Continue" starts the task's command; "Cancel" (or Esc) gives the continue up, and the head
// can be moved with the Frames panel and the engraving started from there. Modeless; it
// deletes itself when it closes.

#include <QDialog>
#include <cstdint>

class CDlgWContinueEngr final : public QDialog {
  Q_OBJECT
 public:
  // Sets up the work status at the machine's end position for the frame and fills its texts.
  CDlgWContinueEngr(int32_t frame, QWidget* frame_window);
  ~CDlgWContinueEngr() override;

  int32_t Frame() const { return WorkFrameNo; }
  void reject() override;

 private:
  void OnContinue();

  int32_t WorkFrameNo;
};

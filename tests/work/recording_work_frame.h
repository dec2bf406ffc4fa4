#pragma once
// The main window as the work execution sees it, for tests that run a task: the start dialog is
// answered with the test's button, the operator stops at the communication-error box as soon as
// it shows, and every dialog, box and zero point is recorded. Installed as the work frame for
// the lifetime of the object.

#include <mutex>
#include <vector>

#include "link/worker/work_thread.h"
#include "work/frame/null_work_frame.h"

class TRecordingWorkFrame final : public TNullWorkFrame {
 public:
  TRecordingWorkFrame() { SetWorkFrame(this); }
  ~TRecordingWorkFrame() override { SetWorkFrame(nullptr); }
  TRecordingWorkFrame(const TRecordingWorkFrame&) = delete;
  TRecordingWorkFrame& operator=(const TRecordingWorkFrame&) = delete;

  int RunWorkStartDlg(const TWorkStartDlgRequest& req) override {
    StartDialogs.push_back(req);
    return StartAnswer;
  }
  // The first call opens the box, as the window's does; the operator reads it and presses its
  // Stop while it is up (a later call refreshes the open box).
  void ShowRsErrorDlg(int remainingMs) override {
    RsErrorBoxes.push_back(remainingMs);
    if (!RsErrorOpen) {
      RsErrorOpen = true;
      return;
    }
    if (StopAtRsError) gWorkThread.Handshake.RsErrStopFlag = true;
  }
  void CloseRsErrorDlg() override {
    ++RsErrorCloses;
    RsErrorOpen = false;
  }
  void OpenEscRemoteDlg(int textId) override { WaitTexts.push_back(textId); }
  void SetEscRemoteText(int textId) override { WaitTexts.push_back(textId); }
  void SetWPZ(const TWpz& zero) override {
    ZeroPoints.push_back(zero);
    TNullWorkFrame::SetWPZ(zero);
  }

  int StartAnswer = 6;
  bool StopAtRsError = true;
  std::vector<TWorkStartDlgRequest> StartDialogs;
  std::vector<int> RsErrorBoxes;  // the time left each call to show the box gave
  bool RsErrorOpen = false;
  int RsErrorCloses = 0;
  std::vector<int> WaitTexts;
  std::vector<TWpz> ZeroPoints;
};

#pragma once
// A main frame for core tests: plain members the test sets and reads. Installed as gMainFrame
// for the lifetime of the object.

#include "common/main_frame.h"

class TFakeMainFrame final : public IMainFrame {
 public:
  TFakeMainFrame() { gMainFrame = this; }
  ~TFakeMainFrame() override { gMainFrame = nullptr; }
  TFakeMainFrame(const TFakeMainFrame&) = delete;
  TFakeMainFrame& operator=(const TFakeMainFrame&) = delete;

  bool IsResumeDialogOpen() const override { return ResumeDialogOpen; }
  bool GetShowInfoFlag() const override { return ShowInfoFlag; }
  void SetShowInfoFlag(bool on) override { ShowInfoFlag = on; }
  void SetYPitch(int pitchMkm) override { YPitchMkm = pitchMkm; }
  void RedrawMainView() override { ++MainViewRedraws; }

  bool ResumeDialogOpen = false;
  bool ShowInfoFlag = false;
  int YPitchMkm = 0;
  int MainViewRedraws = 0;
};

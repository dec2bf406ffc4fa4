/*
 * Stands in for the main frame by keeping state instead of showing windows. Queries mostly return
 * a member as the test left it, while commands store their argument, append it to a list or raise
 * a counter, so a test can check afterwards what the core asked for. Some setters write the very
 * member that a query reads back, so the core sees its own change. A few calls have a fixed answer
 * or leave no trace.
 */
#pragma once
// A main frame for core tests: plain members the test sets and reads. Installed as gMainFrame
// for the lifetime of the object.

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

class TFakeMainFrame final : public IMainFrame {
 public:
  // Only one of these should live at a time: the pointer found here is not kept, and the
  // destructor leaves null rather than an earlier frame.
  TFakeMainFrame() { gMainFrame = this; }
  ~TFakeMainFrame() override { gMainFrame = nullptr; }
  TFakeMainFrame(const TFakeMainFrame&) = delete;
  TFakeMainFrame& operator=(const TFakeMainFrame&) = delete;

  bool IsResumeDialogOpen() const override { return ResumeDialogOpen; }
  bool IsPauseDialogOpen() const override { return PauseDialogOpen; }
  bool IsLayoutView() const override { return LayoutView; }
  std::vector<TRasterStep> GetRasterSteps() const override { return RasterSteps; }
  bool GetShowInfoFlag() const override { return ShowInfoFlag; }
  void SetShowInfoFlag(bool on) override { ShowInfoFlag = on; }
  void SetYPitch(int pitchMkm) override { YPitchMkm = pitchMkm; }
  // The counter and the list grow together, so codes 3 then 5 give a count of 2 and the list {3,
  // 5}; a test that resets one should reset the other.
  void RedrawMainView(int updateCode) override {
    ++MainViewRedraws;
    RedrawCodes.push_back(updateCode);
  }
  void Redraw3DView(bool) override { ++View3DRedraws; }
  bool FollowScanIn3DView() override { return false; }
  void ResetView3D(bool keep) override { View3DResets.push_back(keep); }
  void SetStoneOfsChanged() override { StoneOfsChanged = true; }
  void ClearStoneOfsChanged() override { StoneOfsChanged = false; }
  bool GetStoneOfsChanged() const override { return StoneOfsChanged; }
  int GetWorkRgnKind() const override { return WorkRgnKind; }
  void SetWorkRgnKind(int kind) override { WorkRgnKind = kind; }
  TRect GetSelectionRect() const override { return SelectionRect; }
  bool IsFramePanelOpen() const override { return FramePanelOpen; }
  int GetFramePanelMode() const override { return FramePanelMode; }
  int GetFramePanelFrame() const override { return FramePanelFrame; }
  bool IsFrameEditActive() const override { return FrameEditActive; }
  void RebuildFrameContour() override { ++FrameContourRebuilds; }
  void DropFramePanelData() override { ++FramePanelDrops; }
  void ResetInfoBar() override {}
  void ShowDataFileRecorded(const std::string& path) override { DataFileRecorded = path; }
  void CloseEscRemoteDlg() override { ++EscRemoteCloses; }
  void RunOptionsDlg(int page) override { OptionsPages.push_back(page); }
  // This also writes the global XOptions, which outlives the frame, so the units stay switched for
  // later tests unless something such as TOptionsGuard restores them.
  void SetInchUnits(bool inch) override {
    XOptions.IsInches = inch ? 1 : 0;
    InchUnits.push_back(inch);
  }
  void UpdateStepsFromOptions(const TOptions&) override { ++StepUpdates; }
  bool ApplyUiLanguage(int) override { return false; }
  int GetSelectionLayer() const override { return SelectionLayer; }
  bool IsZeroPointMode() const override { return ZeroPointMode; }
  void ToggleZeroPointMode() override { ZeroPointMode = !ZeroPointMode; }
  // Counts calls, not changes: switching on twice leaves the flag true and the count at 2.
  void SetCrossCheckTimer(bool on) override {
    CrossCheckTimer = on;
    ++CrossCheckTimerSwitches;
  }

  bool ResumeDialogOpen = false;
  bool PauseDialogOpen = false;
  // No method here writes this flag; the test sets it, or TFakeLayoutViewFrame does through its
  // reference to this frame.
  bool LayoutView = false;
  bool ZeroPointMode = false;
  std::vector<TRasterStep> RasterSteps;
  bool ShowInfoFlag = false;
  int YPitchMkm = 0;
  int MainViewRedraws = 0;
  std::vector<int> RedrawCodes;  // the update code of each redraw, in order
  int View3DRedraws = 0;
  std::vector<bool> View3DResets;  // keep of each 3D pane reset, in order
  bool StoneOfsChanged = false;
  int WorkRgnKind = 0;
  TRect SelectionRect;
  bool FramePanelOpen = false;
  int FramePanelMode = 0;
  int FramePanelFrame = 0;
  bool FrameEditActive = false;
  int FrameContourRebuilds = 0;
  int FramePanelDrops = 0;
  std::string DataFileRecorded;
  int EscRemoteCloses = 0;
  std::vector<int> OptionsPages;  // the page of each options dialog opened, in order
  std::vector<bool> InchUnits;    // the flag of each unit switch, in order
  int StepUpdates = 0;
  int SelectionLayer = -2;        // SelectionRect in work units
  bool CrossCheckTimer = false;
  int CrossCheckTimerSwitches = 0;
};

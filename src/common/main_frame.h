#pragma once
// What the core asks of the main window. The Qt shell installs an implementation while its
// main frame exists; without one, state queries answer their fixed values and calls do nothing.

class IMainFrame {
 public:
  virtual ~IMainFrame() = default;
  // The modeless "Resume Job" dialog is open.
  virtual bool IsResumeDialogOpen() const = 0;
  // Set when the configuration file held the five show switches; only then are they written.
  virtual bool GetShowInfoFlag() const = 0;
  virtual void SetShowInfoFlag(bool on) = 0;
  // The Y pitch of the layout grid in micrometres, derived from the Y motor step.
  virtual void SetYPitch(int pitchMkm) = 0;
  // Redraws the 2D work view after its content changed.
  virtual void RedrawMainView() = 0;
};

extern IMainFrame* gMainFrame;

#pragma once
// What the core asks of the main window. The Qt shell installs an implementation while its
// main frame exists; without one, state queries answer their fixed values and calls do nothing.

class IMainFrame {
 public:
  virtual ~IMainFrame() = default;
};

extern IMainFrame* gMainFrame;

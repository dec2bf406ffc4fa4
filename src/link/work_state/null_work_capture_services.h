#pragma once
// The work state's view of the main frame, the toolpath and the views where none is installed:
// the default spindle speed is 0, no toolpath line or G-code state can be read, the toolpath has
// no name or identity, prescan distances are 0, the work display is empty and nothing is drawn.

#include "link/work_state/work_capture_services.h"

class TNullWorkCaptureServices : public IWorkCaptureServices {
 public:
  int32_t GetDefaultSpindleSpeed() override;
  bool GetToolpathLinePos(int line, int32_t mkm[3]) override;
  std::string GetToolpathFileName() override;
  TMillPathInfo GetMillPathInfo() override;
  int32_t GetPrescanFocusToStartDzSteps(int frame) override;
  TWorkDisplay GetWorkDisplay() override;
  int32_t GetScanGridValue() override;
  void DrawTracePos(const int32_t steps[3]) override;
};

#pragma once
// The work state's view of the main frame, the toolpath and the views until they are built
// (docs/stand-ins.md): the zero point is 0, 0, 0, the default spindle speed 0, no toolpath line
// or G-code state can be read, the toolpath has no name or identity, prescan distances are 0,
// the work display is empty, the trace's origin is 0, 0 and nothing is drawn.

#include "link/worker/work_capture_services.h"

class TNullWorkCaptureServices : public IWorkCaptureServices {
 public:
  void GetWZero(int32_t out[3]) override;
  int32_t GetDefaultSpindleSpeed() override;
  bool GetToolpathLinePos(int line, int32_t mkm[3]) override;
  std::string GetToolpathFileName() override;
  TMillPathInfo GetMillPathInfo() override;
  int32_t GetPrescanFocusToStartDzSteps(int frame) override;
  TWorkDisplay GetWorkDisplay() override;
  int32_t GetScanGridValue() override;
  void GetVecTraceOrigin(int32_t& x, int32_t& y) override;
  void DrawTracePos(const int32_t steps[3]) override;
};

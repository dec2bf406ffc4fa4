#pragma once
// The Z prescan's answers to what the layer table, the work start and the machine link ask of
// the trace (document/seams/trace_services.h), and to what the work-state capture asks of it
// (link/work_state/work_capture_services.h). InstallCoreServices installs both.

#include "link/work_state/work_capture_services.h"
#include "trace/trace_services.h"

class TPrescanTraceServices final : public TTraceServices {
 public:
  int InitFramesPrescanBuf(int slot, int first, bool resumeSaveExit, bool ask,
                           int& msgId) override;
  // From the worker's prescan record and the raster trace, on the work thread.
  int GetPrescanFrameZ(int frame, std::span<int16_t> buf) override;
};

// The capture's prescan distance is the prescan's own and the toolpath's answers the loaded
// toolpath's; the rest of the capture still stands in (docs/stand-ins.md).
class TPrescanCaptureServices final : public IWorkCaptureServices {
 public:
  int32_t GetPrescanFocusToStartDzSteps(int frame) override;
  bool GetToolpathLinePos(int line, int32_t mkm[3]) override;
  std::string GetToolpathFileName() override;
  TMillPathInfo GetMillPathInfo() override;

  int32_t GetScanGridValue() override;
  // The milling pane's tool goes there; the 2D work view's marker does not follow yet.
  void DrawTracePos(const int32_t steps[3]) override;

  // ---- Standing in until the main frame's work display and spindle default are built: a
  // default spindle speed of 0 and an empty work display ----
  int32_t GetDefaultSpindleSpeed() override;
  TWorkDisplay GetWorkDisplay() override;
};

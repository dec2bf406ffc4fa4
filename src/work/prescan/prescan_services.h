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

// The capture's answers from their owners: the prescan's distances, the loaded toolpath, the
// scan grid, the main frame's spindle default and work display, and the 3D toolpath pane's tool.
class TPrescanCaptureServices final : public IWorkCaptureServices {
 public:
  int32_t GetPrescanFocusToStartDzSteps(int frame) override;
  bool GetToolpathLinePos(int line, int32_t mkm[3]) override;
  std::string GetToolpathFileName() override;
  TMillPathInfo GetMillPathInfo() override;
  int32_t GetScanGridValue() override;
  // The speed the inverter model in use runs at its highest frequency, which a milling command
  // also starts the spindle with when no saved one applies.
  int32_t GetDefaultSpindleSpeed() override;
  TWorkDisplay GetWorkDisplay() override;
  // The tool of the 3D toolpath view goes there (engraving a vector layer or milling).
  void DrawTracePos(const int32_t steps[3]) override;
};

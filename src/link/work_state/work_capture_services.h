#pragma once
// What capturing and restoring a job's work state asks of the main frame, the toolpath, the
// trace and the views, which the worker cannot reach itself. The workpiece zero point and the
// vector trace's origin are not asked here: the task record (work_task.h) carries them. Where
// no implementation is installed the do-nothing version (null_work_capture_services.h) answers.

#include <cstdint>
#include <string>

#include "link/work_state/vector_ctl.h"
#include "link/work_state/work_state.h"

// The main frame's work display: the values kept with an engraving's work state so that its
// display comes back as it was.
struct TWorkDisplay {
  // The work-region selection: left, top, right, bottom, its layer (-2 all layers), the
  // proportions-locked flag; and the locked width and height.
  int32_t WorkSel[6] = {0, 0, 0, 0, -2, 0};
  double WorkSelLockedWH[2] = {};
  int32_t IsSecondPass = 0;
  // The workpiece: width, height (1/16000 mm, as the workpiece settings hold them), shape,
  // zero-point position, zero-point offsets x and y.
  int32_t Outline[6] = {};
  std::string ContourPath;
};

class IWorkCaptureServices {
 public:
  virtual ~IWorkCaptureServices() = default;
  // The spindle speed the main frame starts a job with when the toolpath names none usable.
  virtual int32_t GetDefaultSpindleSpeed() = 0;
  // The end point of a toolpath line in micrometres; false when the line cannot be read.
  virtual bool GetToolpathLinePos(int line, int32_t mkm[3]) = 0;
  // The file name of the loaded toolpath.
  virtual std::string GetToolpathFileName() = 0;
  // The loaded toolpath's identity values. The end frame, the overrides and the camera are the
  // caller's.
  virtual TMillPathInfo GetMillPathInfo() = 0;
  // The prescan's distance from the focus to the start of a frame, steps.
  virtual int32_t GetPrescanFocusToStartDzSteps(int frame) = 0;
  virtual TWorkDisplay GetWorkDisplay() = 0;
  // The value of the loaded scan grid kept with a milling job.
  virtual int32_t GetScanGridValue() = 0;
  // Moves the work view's tool marker to a position in steps.
  virtual void DrawTracePos(const int32_t steps[3]) = 0;
};

extern IWorkCaptureServices* gWorkCaptureServices;

// The installed services, or the do-nothing ones.
IWorkCaptureServices& WorkCaptureServices();

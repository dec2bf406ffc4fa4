#pragma once
// What the edge scan asks of the window: the "Scan workpiece contour" dialog on the ten values.
// The Qt main frame installs its implementation; without one the dialog counts as cancelled.

#include "trace/escan/escan_params.h"

class IEScanWindow {
 public:
  virtual ~IEScanWindow() = default;
  // Shows the dialog on the values; true on OK with the values the operator gave.
  virtual bool RunEScanParamDlg(TEScanValues& values) = 0;
};

IEScanWindow& EScanWindow();
void SetEScanWindow(IEScanWindow* window);

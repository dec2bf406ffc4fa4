#pragma once
// The display of a command that starts from a known position, and the saved speed of a resumed
// job.

#include <cstdint>

#include "link/wire/mx_state.h"
#include "link/worker/work_status.h"

// Where a dialog says work goes on: the command that goes on, its trace, and the display part
// of the status set for it (the position from the zero point, the controller's flags and the
// frame), which the 2D view marks while the dialog is open.
struct TResumeWorkPos {
  int32_t MCmd = 0;
  int32_t TraceId = -1;
  TWorkStatusDsp Dsp;
  bool operator==(const TResumeWorkPos&) const = default;
};

// The worker's status at the position for the frame, shown in the information bar and the view;
// with out, its display part goes there too.
void SetWorkStatusFromPos(int32_t traceId, int32_t frame, const TMxState& pos,
                          TResumeWorkPos* out = nullptr);
void RestoreWorkSpeed();

#pragma once
// The offsets between trace and machine coordinates of the task's trace (gWorkOffsets), and
// where a trace frame starts on the machine.

#include <cstdint>

#include "link/work_state/work_offsets.h"

// Zeroes gWorkOffsets (trace -1), as at program start.
void InitWorkOffsets();
// mode: 0x200 the edge scan's step sizes only; else mode & 3 is 1 or 2. A trace below 0 or
// mode 0 leaves every offset 0 and the trace -1.
void AssignOffsets(int32_t traceId, bool layoutView, int32_t mode);
// The workpiece zero point's place on the workpiece (1/16000 mm, or steps).
TStepPt GetAlignAnchor(bool inSteps);
// The sensor or probe offset of the trace kind (micrometres, or steps).
TStepPt GetMarkerOffset(int32_t traceKind, bool inSteps);
// The layer's contrast shift in steps (slot -1: the current layer).
TStepPt GetContrastShift(int slot);
// The start of a frame in steps plus the layer's contrast shift; message 766 and 0 when the
// frame cannot be found.
int GetTraceFramePos(int slot, int32_t traceKind, int32_t frame, TStepPt& out);
// The run-up of a raster line frame (signed by its flag 4), 0 for other frames; 0 on failure.
int GetTraceFrameStep(int32_t traceKind, int32_t frame, int32_t& step);

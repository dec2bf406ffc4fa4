#pragma once
// What running work changed in the 2D work view, handed to the frame's view: the tool marker
// at a position, the band of rows between two positions, single frames and the frames of a
// range of trace lines. Positions are display steps.

#include <cstdint>

#include "link/work_state/work_offsets.h"

void InvalidateToolMarker(int32_t x, int32_t y);
// Rows from y0 to y1 in either order, both included.
void InvalidateRows(int32_t y0, int32_t y1);
// Nothing for a negative frame (none shown yet, or before the first).
void InvalidateFrame(int32_t traceId, int32_t frame);
// The frames of every trace line from the line of oldFrame to that of newFrame, both included;
// nothing when the old line is negative or not below the new one.
void InvalidateFrameLines(int32_t traceId, int32_t oldFrame, int32_t newFrame);
// A point of a trace (steps, as its frames hold them) as the display position of the tool
// marker there: frames lie by the work offsets' frame offset, the marker by its own.
TStepPt TracePointToDisplay(int32_t x, int32_t y);

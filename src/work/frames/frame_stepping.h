#pragma once
// Where the Frames panel's stepping leads: the frame a previous or next click, a typed frame
// number or a typed cell number selects. -1: nothing is selected and the edit shows the current
// value again.

#include "trace/frames/frame_list.h"
#include "work/frames/frame_panel_state.h"

// The frame n, when it lies in 1 .. NFrames - 1 (the start frame 0 never becomes current).
int FrameTarget(const TFramePanelState& s, int n);
// The first frame of cell c of the list; for a cell below the current one the first frame of the
// current cell comes first, and only from there the typed cell's. At least frame 1.
int CellTarget(const TFramePanelState& s, const TFrameList& list, int c);

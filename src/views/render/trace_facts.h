#pragma once
// What the 2D view's trace overlay depends on at this moment: the running command, the Frames
// panel's trace and frame, and which frame lists have frames.

#include "views/render/trace_overlay.h"
#include "views/render/work_trace_plan.h"

TTraceFacts ReadTraceFacts();
// The running command's display record, or that of an open resume or continue-engraving
// dialog, the move's reference flag, the contour's direction and the points of the record's
// vector frame.
TWorkMarkerFacts ReadWorkMarkerFacts(const TTraceFacts& facts, bool layoutView);
// The open Frames panel's marker: its trace, its frame's start as a display position, its
// direction and the frame's points; Kind -1 while the panel is closed.
TPanelMarkerFacts ReadPanelMarkerFacts();

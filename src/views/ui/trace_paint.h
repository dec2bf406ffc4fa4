#pragma once
// Paints the trace over the picture of the 2D view's layer view: the raster lines still to
// engrave with the current cell, a whole frame list, and one frame highlighted. Which of them a
// paint shows is ChooseTraceDisplay's; where they lie is trace_geometry's.

#include "views/render/trace_geometry.h"
#include "views/render/trace_overlay.h"

class QPainter;
class TFrameList;

// One frame of a list; false when it does not exist or lies outside the client area.
bool DrawFrame(QPainter& p, const TFrameList& list, int i, int flags, const TTraceView& v);
// Every frame from 1 of a kind that has frames, each with flags | TDF_LIST.
void DrawFrameList(QPainter& p, int kind, int flags, const TTraceView& v);
// The raster overlay around frame f: the current cell's lines, the later cells' lines and the
// cell's outline, shaded by the view's shading setting.
void DrawTraceFrames(QPainter& p, int f, int shading, const TTraceView& v);
// The whole trace part of a paint; true when it highlighted a frame.
bool PaintTraceDisplay(QPainter& p, const TTraceDisplay& d, int shading, const TTraceView& v);

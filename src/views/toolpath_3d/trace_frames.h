#pragma once
// The frames of a surface scan or a contour move over the milling path, and where the tool is
// when the work status or the Frames panel says so rather than the current line.

#include "views/gl/axes_geometry.h"

class IScenePainter;
struct TMillSceneState;

// The contour trace through its moves with the current frame's point red, or the scan trace's
// current frame; nothing for other states. False when a click ended the draw first.
bool PaintTraceFrames(IScenePainter& painter, const TMillSceneState& state);

// While a scan runs: the dashed lead from the probe's offset to the tool's axis and down it to
// the workpiece zero, at the top of the toolpath.
void PaintProbeLead(IScenePainter& painter, const TMillSceneState& state);

// The tool's position from running work (the work status, red) or from the Frames panel's
// current frame of the vector or contour trace (red on a move, blue on any other frame), at the
// top of the toolpath, mm. False when neither gives one.
bool FramesPosition(const TMillSceneState& state, double pos[3], TRgba& color);

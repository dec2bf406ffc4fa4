#pragma once
// The milling path as one line strip: each move's start point, the colour changing where a move
// becomes milled, rapid, selected or a dive mark; with the spindle load shown, the strip bends
// through the load samples' points instead, each piece in its load's colour. Long passes poll
// for a click every 2048 commands.

#include "views/toolpath_3d/path_colors.h"

class IPathSource;
class IScenePainter;

struct TPathStripArgs {
  int From = 0, To = 0, Step = 1;
  int DoneUpTo = -1;     // commands up to this one are milled
  bool AllDone = false;  // every command counts as milled
  int SelFirst = -1, SelLast = -1;  // the selected commands, -1 without a selection
  bool ShowLoad = false;            // colour by the spindle-load samples when there are some
  double WidthPx = 1;
  TPathFade Fade;
};

// Draws commands From..To - 1; false when a click ended the pass.
bool DrawPathStrip(IPathSource& source, IScenePainter& painter, const TPathStripArgs& args);

// The detail step during a drag or turn: every command after a full frame of 40 ms or less,
// else one more skipped command per 40 ms.
int PathDetailStep(bool moving, int lastFullFrameMs);

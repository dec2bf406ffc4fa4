#pragma once
// The Frames panel's state apart from its window: the trace it shows, the current frame and
// cell, and the tool marker of that frame. While the panel is open its state is published here,
// so that whatever draws the trace (the 2D view) and the main frame's answers read the frame
// the operator stepped to without knowing the window.

#include <cstdint>

// Directions of the tool marker (MarkerDir).
enum : int32_t {
  MARKER_NONE = 0,
  MARKER_TO_MINUS_X = 1,
  MARKER_TO_PLUS_X = 2,
  MARKER_TO_MINUS_Y = 4,
  MARKER_TO_PLUS_Y = 8
};

struct TFramePanelState {
  int32_t TraceKind = -1;  // TR_BMP .. TR_MOVE shown, -1 none
  int32_t NFrames = 0;     // frames of the shown list
  int32_t NCells = 0;      // lines (raster cells) of the shown list
  int32_t CurFrame = 1;    // 1 .. NFrames - 1: the start frame 0 is never current
  int32_t CurCell = 0;     // line of the current frame
  int32_t MarkerX = 0;     // start of the current frame in steps, without work offsets
  int32_t MarkerY = 0;
  int32_t MarkerDir = MARKER_NONE;
  bool AskWpz = true;        // the next move to a frame first asks about the zero point
  bool IsWpContour = false;  // the contour shown is the workpiece's, not the layers'
};

// The state of the open Frames panel, or null while it is closed. The 2D view reads the
// current frame and cell from it (TraceKind, CurFrame, CurCell, Marker*); only the panel
// writes it, on the window's thread.
const TFramePanelState* OpenFramePanel();
class TFramePanel;
// The open panel itself, or null: running work and the start steer its frame and trace.
TFramePanel* OpenFramePanelCore();
// The panel publishes itself (and so its state) when it opens and withdraws (null) when it
// closes.
void SetOpenFramePanel(TFramePanel* panel);

// The trace choice the panel showed when it last closed (-1: none yet); the next panel starts
// from it.
int LastFrameChoice();
void SetLastFrameChoice(int choice);

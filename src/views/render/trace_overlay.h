#pragma once
// The rules of the trace drawn over the picture in the 2D view: which trace, frame list and
// highlighted frame a paint shows, the colours and alphas of the raster lines still to engrave,
// which frames a fill covers, and how one frame is stroked. No drawing here: the view's painter
// applies these.

#include <cstdint>

#include "trace/frames/frame.h"

class TFrameList;

// Colours, ARGB.
constexpr uint32_t TRACE_PEN = 0xFFFF4000;          // raster line outline, moves by default
constexpr uint32_t TRACE_LINE_FILL = 0x80FFB0B0;    // full-speed part of a raster line
constexpr uint32_t TRACE_VEC_MOVE = 0xD0FFFF00;     // vector moves not highlighted
constexpr uint32_t TRACE_SCAN_MOVE = 0xC0C000C0;    // other moves in the scan colour
constexpr uint32_t TRACE_CELL_OUTLINE = 0x6800B0B0;  // outline of the current cell, 2 pixels
constexpr int TRACE_CELL_OUTLINE_WIDTH = 2;
// RGB of the lines still to engrave: the current cell's (and all of them while a contour trace
// exists), and the later cells'.
constexpr uint32_t TRACE_CELL_RGB = 0x009090;
constexpr uint32_t TRACE_TODO_RGB = 0xC00060;

// DrawFrame flags: bit 0 highlights; 2 and 4 together ask for the scan colour.
enum : int { TDF_HIGHLIGHT = 1, TDF_LIST = 2, TDF_SCAN = 4 };

// The alpha of the line colour and of the black shade laid over lines not yet reached, by the
// view's shading setting (1 .. 4; anything else is the plain look).
struct TTraceShade {
  int LineAlpha = 64;
  int ShadeAlpha = 0;
  bool operator==(const TTraceShade&) const = default;
};
TTraceShade TraceShadeAlphas(int shading);
// RGB with an alpha on top.
constexpr uint32_t WithAlpha(uint32_t rgb, int alpha) {
  return (static_cast<uint32_t>(alpha & 0xFF) << 24) | (rgb & 0xFFFFFF);
}

// The raster overlay around frame f: drawn only for a ready raster trace. With a contour trace
// the whole trace counts as to do (from frame 0) in the cell colour and no cell is outlined.
struct TRasterOverlayPlan {
  bool Draw = false;
  int Frame = 0;
  uint32_t RestRgb = TRACE_TODO_RGB;
  bool CellOutline = false;
  bool operator==(const TRasterOverlayPlan&) const = default;
};
TRasterOverlayPlan PlanRasterOverlay(bool rasterReady, bool hasContour, int frame);

// Frames First .. End - 1 of a list.
struct TFrameRange {
  int First = 0;
  int End = 0;
  bool operator==(const TFrameRange&) const = default;
};
// The frames a line fill covers: from f while they are in f's cell (current cell only), or
// from the first frame of the next cell to the end (empty when there is no next cell).
TFrameRange LineFillRange(const TFrameList& list, int f, bool currentCellOnly);

// A raster line's ends (steps, start and end x) moved in by the ramps: both to the middle
// when the line is shorter than two ramps. Answers whether it collapsed.
bool TrimLineEnds(int32_t& startX, int32_t& endX, int32_t rampSteps);
// A raster line is drawn split (the full-speed part filled and outlined solid inside a dotted
// outline of the whole) when it did not collapse and the whole is at least 7 pixels wider.
bool IsLineDrawnSplit(bool collapsed, int fullWidth, int trimmedWidth);

// How a move or scan frame is stroked.
struct TFrameStroke {
  uint32_t Argb = TRACE_PEN;
  int Width = 1;
  bool Dotted = false;
  // A straight line from start to end; otherwise two axis-parallel legs.
  bool Straight = false;
  bool XFirst = false;
  bool operator==(const TFrameStroke&) const = default;
};
TFrameStroke MoveFrameStroke(const TFrame& frame, int flags, int zoom);

// What a paint of the 2D view shows of the trace.
struct TTraceFacts {
  bool WorkShown = false;  // a machine command runs or its start is pending
  int MCmd = 0;
  int WorkTraceId = -1;
  bool PanelOpen = false;
  int PanelKind = -1;  // the Frames panel's trace kind (TR_*)
  int PanelFrame = 0;
  bool HasFrames[5] = {};  // by trace kind, TR_BMP only when ready
};
struct TTraceDisplay {
  int RasterFrame = -1;   // the raster overlay around this frame, -1 none
  int ListKind = -1;      // every frame of this kind, -1 none
  int HighlightKind = -1;  // the frame highlighted, -1 none
  int HighlightFrame = 0;
  bool operator==(const TTraceDisplay&) const = default;
};
// The Frames panel's trace and frame while no work is shown; nothing while it is.
TTraceDisplay ChooseTraceDisplay(const TTraceFacts& facts);

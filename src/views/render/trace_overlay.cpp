/*
 * Decides what the trace overlay shows and in which style, without drawing anything.
 * ChooseTraceDisplay picks the list, raster frame and highlight from the facts, while the other
 * functions settle shading, fill ranges, ramp trimming and move strokes. Each works from its
 * arguments alone.
 */
#include "views/render/trace_overlay.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "link/wire/mx_codes.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// A line this much wider than its full-speed part shows the ramps apart.
constexpr int OVERLAY_SPLIT_MIN_PIXELS = 7;
constexpr int OVERLAY_SCAN_FRAME = 5;

// The range check comes before the index, so a negative or unknown kind counts as having no
// frames.
bool OverlayHas(const TTraceFacts& f, int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(f.HasFrames)) && f.HasFrames[kind];
}

}  // namespace

TTraceShade TraceShadeAlphas(int shading) {
  switch (shading) {
    case 1: return {0, 0xFF};
    case 2: return {24, 0x80};
    case 3: return {24, 0x20};
    case 4: return {0, 0};
    default: return {64, 0};
  }
}

TRasterOverlayPlan PlanRasterOverlay(bool rasterReady, bool hasContour, int frame) {
  if (!rasterReady) return {};
  if (hasContour) return {true, 0, TRACE_CELL_RGB, false};
  return {true, frame, TRACE_TODO_RGB, true};
}

// With cells of frames 0-4, 5-9 and 10-14, frame 6 gives 6 to 10 for the current cell only,
// otherwise 10 to 15. The end is exclusive.
TFrameRange LineFillRange(const TFrameList& list, int f, bool currentCellOnly) {
  const int count = list.GetCount();
  if (f < 0 || f >= count) return {};
  const int cell = list.FrameToLine(f);
  if (currentCellOnly) {
    int end = f + 1;
    while (end < count && list.FrameToLine(end) == cell) ++end;
    return {f, end};
  }
  // LineToFrame clamps to the last cell: past it there is no next cell.
  if (cell + 1 >= list.GetLineCount()) return {};
  const int first = list.LineToFrame(cell + 1);
  return first < 0 ? TFrameRange{} : TFrameRange{first, count};
}

// Works in either direction: 100 to 200 with a ramp of 30 becomes 130 to 170, and 200 to 100
// becomes 170 to 130. From 100 to 140 half the length is 20, less than the ramp, so both ends
// become 120.
bool TrimLineEnds(int32_t& startX, int32_t& endX, int32_t rampSteps) {
  const int32_t half = std::abs(endX - startX) / 2;
  if (half < rampSteps) {
    startX = endX = std::min(startX, endX) + half;
    return true;
  }
  if (startX <= endX) {
    startX += rampSteps;
    endX -= rampSteps;
  } else {
    startX -= rampSteps;
    endX += rampSteps;
  }
  return false;
}

bool IsLineDrawnSplit(bool collapsed, int fullWidth, int trimmedWidth) {
  return !collapsed && fullWidth - trimmedWidth >= OVERLAY_SPLIT_MIN_PIXELS;
}

TFrameStroke MoveFrameStroke(const TFrame& frame, int flags, int zoom) {
  TFrameStroke s;
  // Vector moves return early, so the scan colour and XFirst do not apply to them. Their width is
  // 2 up to zoom 199 and 4 at zoom 300.
  if (frame.flags & FRF_VEC) {
    s.Straight = true;
    s.Argb = (flags & TDF_HIGHLIGHT) ? TRACE_PEN : TRACE_VEC_MOVE;
    s.Dotted = (frame.flags & FRF_FIRST) != 0;
    s.Width = std::max(1, zoom / 100) + 1;
    return s;
  }
  // Both bits must be set; either one alone keeps the normal pen.
  const bool scanColour = (flags & (TDF_LIST | TDF_SCAN)) == (TDF_LIST | TDF_SCAN);
  s.Argb = scanColour ? TRACE_SCAN_MOVE : TRACE_PEN;
  const bool scan = frame.kind == OVERLAY_SCAN_FRAME;
  s.Dotted = scan;
  s.Width = scan ? 2 : 1;
  s.XFirst = (frame.flags & FRF_XFIRST) != 0;
  return s;
}

TTraceDisplay ChooseTraceDisplay(const TTraceFacts& f) {
  TTraceDisplay d;
  // Running work draws its own trace (PlanWorkTrace).
  if (f.WorkShown) return d;
  if (!f.PanelOpen || !OverlayHas(f, f.PanelKind)) return d;
  // Only a raster panel sets RasterFrame and only a contour or move panel sets ListKind, but the
  // highlight follows whichever kind is open.
  if (f.PanelKind == TR_BMP) d.RasterFrame = f.PanelFrame;
  if (f.PanelKind == TR_CONT || f.PanelKind == TR_MOVE) d.ListKind = f.PanelKind;
  d.HighlightKind = f.PanelKind;
  d.HighlightFrame = f.PanelFrame;
  return d;
}

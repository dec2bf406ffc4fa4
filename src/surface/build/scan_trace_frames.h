#pragma once
// The frames of a scan trace as they are added: each from the position the one before left,
// with its duration in controller timer ticks, and the trace's time and length summed.

#include <cstdint>

#include "trace/frames/frame.h"

class TBmpTrace;
class TFrameList;

// Where the trace runs, in motor steps.
struct TScanTraceGeometry {
  int32_t OfsX = 0, OfsY = 0;        // the scanner's offset from the tool
  int32_t StartX0 = 0, StartY0 = 0;  // the start frame
  int32_t StartX = 0, StartY = 0;    // the start point, less the offset
  int32_t Left = 0, Top = 0;         // the grid's left and top edges
  uint16_t MoveFlags = 0;            // on every move and scan frame
  bool Snap = false;                 // X on the engraving tool's step grid
  int32_t SnapX(int32_t x) const;
};

// For the open grid and the current settings.
TScanTraceGeometry MakeScanTraceGeometry();

class TScanTraceBuilder {
 public:
  TScanTraceBuilder(TFrameList& list, const TBmpTrace& timing);
  // A move to x, y; none when it does not move unless always.
  const TFrame& AddMove(int32_t x, int32_t y, uint16_t flags, bool always = false);
  // A scan frame driving to x, y along grid row line.
  const TFrame& AddScan(int32_t x, int32_t y, uint16_t flags, int32_t line, bool always = false);
  // A frame of another kind that takes no time.
  const TFrame& AddFrame(int16_t kind, int32_t x, int32_t y, uint16_t flags, int32_t line,
                         bool always);

  int32_t X = 0, Y = 0;  // where the last frame left the tool
  // A frame was left out as its move does not fit a frame's delta (a damaged grid's points).
  bool OutOfRange = false;
  // The frames' time: the timer clock counts ticks per millisecond.
  double TimeMs = 0;
  double LengthMm = 0;

 private:
  const TFrame& Add(int16_t kind, int32_t x, int32_t y, uint16_t flags, int32_t line,
                    bool always);
  TFrameList& List;
  const TBmpTrace& Timing;
  int32_t Count = 0;
  int Clock = 24000;
  TFrame Last{};
};

// Flags every move (not the first or last frame) that runs back over the frame before it at
// least as far as over the frame after it (SGF_OVER_ROW).
void MarkMovesOverRows(TFrameList& list);

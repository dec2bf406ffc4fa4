#pragma once
// The dot row of a raster line, as the controller asks for it while a job runs: lead-in bytes,
// then one byte per pixel in the order the head passes over them, with marks before the dots
// and runs of empty positions packed (row_pack.h). The dot values are the working picture's;
// the controller turns them into amplitude or power through the tables of the engraving
// command.

#include <cstdint>

#include "trace/frames/frame.h"

class TLayer;

// What the row builder takes of the machine link's work object. The link keeps one while a job
// runs and hands it to every row.
struct TDotRowLink {
  const TLayer* Layer = nullptr;  // the work layer
  int32_t NPreImp = 0;            // lead-in bytes (CalcNPreImp), as sent in the command block
  int64_t TimerPeriod = 0;        // controller timer period of one motor step while engraving
  // Pixel bytes read and packed bytes made, summed over the job's rows.
  int64_t PixBytesRead = 0;
  int64_t PackedBytes = 0;
  // The link's log (printf-style, time-stamped, nothing while logging is off); null: no log.
  void (*Log)(const char* format, ...) = nullptr;
  bool operator==(const TDotRowLink&) const = default;
};

// Builds the packed row of a raster line frame whose head starts at xStart (the previous
// frame's x) into buffer, which holds at least NPreImp + l.bw bytes, and returns its length;
// 0, buffer untouched, for a frame that is not a raster line. timeOut receives the timer ticks
// from the line's start to its first whole pixel. The row is built from the frame's own span;
// a span that the frame's ends do not give is logged. Reads the key of gFrameSet without the
// lock: the trace must not be rebuilt while a job runs.
int MakeFramePixRow(TDotRowLink& link, const TFrame& frame, int32_t xStart, uint8_t* buffer,
                    int64_t& timeOut, int frameNumber);

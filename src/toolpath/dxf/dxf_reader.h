#pragma once
// Reading an ASCII DXF drawing into drawing records: lines, arcs, half circles and polylines in
// micrometres, y up, with their DXF colour numbers counted into the layer table's colour map.
// Curves become polylines: bulged vertices arcs, splines Bezier segments or sampled points,
// ellipses four Bezier segments. What cannot become drawing geometry is left out and reported.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/drawing/dxf_records.h"

struct TDxfReadSettings {
  bool Inches = false;       // the drawing's units are inches, else millimetres
  bool ContourMode = false;  // only polylines are taken, and no bulges
  bool UseG5 = true;         // cubic splines become Bezier segments where they can
  int32_t StepX = 1, StepY = 1;  // the machine's axis steps in micrometres, each at least 1
  // Asked every 10000 lines with the number of lines read; false stops the read (code 12).
  std::function<bool(int lines)> Progress;
};

struct TDxfReadReport {
  int Lines = 0;  // physical lines read, for the error message
  // Entity types left out, each with its count, in the order first met: the type as the file
  // spells it ("INSERT", "TEXT", "HATCH", ...), with the reason in brackets where the type itself
  // is read ("ELLIPSE (arc)", "SPLINE (rational)", "SPLINE (fit points)", "POLYLINE (mesh)",
  // "ARC (tilted plane)", "LINE (paper space)"); block definitions by their INSERTs.
  std::vector<std::pair<std::string, int>> Skipped;
  int InsUnits = -1;  // the header's $INSUNITS, -1 when not given
  int64_t SplinePoints = 0;  // curve points the splines were evaluated at, out of the budget
};

// Reads the drawing held in data into records (emptied first), resetting and filling the colour
// map of the layer table. Returns 0, or a code of the toolpath error table with its detail kept
// for the error message (SetGErrLine); after an error the records are empty.
int ReadDxfRecords(const char* data, size_t size, const TDxfReadSettings& settings,
                   std::vector<TDxf>& records, TDxfReadReport& report);

#pragma once
// The drawing records written as a milling program for one cutting depth and, at the same time
// or instead, drawn as a vector path: joined by connectors first, then record by record.

#include <cstdio>
#include <vector>

#include "document/drawing/dxf_records.h"
#include "document/vectors/vector_path.h"

// The writer's results besides 0.
constexpr int DXF_ERR_BREAK = 12;         // the user pressed Esc
constexpr int DXF_ERR_TYPED_POINTS = 16;  // a list of typed points that do not form segments

// Adds the connectors to the records (AddDxfConnectors, with the machine's steps and the join
// length DxfConnectLmin_Mkm), then, with a path or a file, writes every record from (0, 0) on.
// The file, opened in binary mode, gets the program with CR LF line ends: a lift, rapid moves
// and plunges at the rapid connectors, G1, G2 and G3 moves at depth and G5 curves, and a lift,
// the return to X0 Y0 and M30 at the end. The path (emptied first) gets the same figures in
// micrometres with y growing downwards, a new figure at each rapid connector, with byColour a
// marker where the colour changes, and is then moved so that its first point is (0, 0). Returns
// 0, DXF_ERR_BREAK (the file ends where it stopped), or DXF_ERR_TYPED_POINTS with the record's
// index (in the list with its connectors) in errIndex when given.
int WriteGCodeFromDxf(std::vector<TDxf>& records, TVecPath* vecPath, std::FILE* file, bool byColour,
                      int* errIndex);

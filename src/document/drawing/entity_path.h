#pragma once
// The drawing records of a paste turned into one vector path, with a marker where the colour
// changes so that the path can be split into its colour layers again. The least of the
// drawing import's writer: no G-code, no connectors, no sorting (docs/stand-ins.md).

#include <cstdio>
#include <vector>

#include "document/drawing/dxf_records.h"
#include "document/vectors/vector_path.h"

// The writer's result besides 0: a polyline whose vertex kinds do not form whole segments.
constexpr int DXF_ERR_TYPED_POINTS = 16;

// Empties the path and writes the records into it in micrometres, y turned to grow downwards,
// each record a figure of its own; with byColour a marker ends the part of each colour before
// the next colour begins. The path is then moved so that its first point is at the origin.
// 0, or DXF_ERR_TYPED_POINTS with the record's index in errIndex (the path is then unusable).
int WriteGCodeFromDxf(std::vector<TDxf>& records, TVecPath* vecPath, std::FILE* file,
                      bool byColour, int* errIndex);

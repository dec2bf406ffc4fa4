#pragma once
// The moves between the records of a drawing, added to the list before it is written.

#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"

// From (0, 0) on, puts a connector before each record whose entry point lies at least stepX
// away in x or stepY in y (micrometres) from where the record before it ended: a straight move
// at depth (DXF_LINE) when the gap is shorter than joinLength, else a rapid move with lift and
// plunge (DXF_CONNECT_RAPID). A rapid connector back to (0, 0) ends the list. A connector has
// the colour of the record it leads to; the last one that of the last record.
void AddDxfConnectors(std::vector<TDxf>& records, int32_t stepX, int32_t stepY, int32_t joinLength);

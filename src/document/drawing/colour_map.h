#pragma once
// The colour map of the layer table for a pasted drawing: colours gathered while reading,
// mapped to colour layers by use, and the drawing's records grouped layer by layer.
// What stands in for the drawing import's own map: docs/stand-ins.md.

#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"

// Empties the map for a paste: one colour (black, index 0) counted, the first 30 colours,
// every use count and every colour-layer origin cleared; the keys are colours, not DXF numbers.
void ResetPasteColourMap();
// The index of the colour among the map's colours; a new one is appended (0 when 255 are
// already held).
int GetColourIndex(uint32_t colour);
// Orders the used colours by use, most used first, colours of equal use in index order, and
// makes each one colour layer: the map then holds the layers' colours and use counts and the
// number of layers. 0 (nothing split) with the option IsDxfLyrColor off, without used colours,
// or with more than 30 of them (warning 1324).
int MapColoursToLayers();
// With byColour, gathers the records of each colour layer in layer order into one block,
// keeping their read order; records of a colour without a layer follow in read order.
// 0, or 12 when the user breaks off a long sort.
int OrderEntitiesByColour(std::vector<TDxf>& records, bool byColour, bool sort);

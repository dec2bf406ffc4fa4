#pragma once
// The colour map of the layer table for a drawing: colours gathered while reading (DXF colour
// numbers, or the colours of a pasted metafile), mapped to colour layers by use, and the
// drawing's records grouped layer by layer, each group along a short tool travel.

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
// makes each one colour layer: the map's use table then holds each layer's key (the DXF colour
// number, or the pasted colour) and its colour table the layer's colour 0x00BBGGRR. Returns
// the number of layers; 0 (nothing split) with the option IsDxfLyrColor off, without used
// colours, or with more than 30 of them (warning 1324).
int MapColoursToLayers();
// With byColour, gathers the records of each colour layer in layer order into one block,
// keeping their read order, and with sort orders each block from the workpiece zero
// (SortDxfEntities); records of a colour without a layer follow in read order. Without
// byColour, sort orders the whole list. 0, or 12 when the user pressed Esc during a sort.
int OrderEntitiesByColour(std::vector<TDxf>& records, bool byColour, bool sort);

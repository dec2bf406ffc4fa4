#pragma once
// A layer as a layout's layer record: what a layout, a working layout and an undo snapshot keep
// of it, and the way back to its material.

#include <string>

#include "document/layouts/layout_records.h"

class TLayer;

// Fills the record from the layer: flags, slot, the insert position, its position and the size
// of its source file now (-1 when it cannot be read); its material with the tables it has; for
// a raster layer the picture size, source offsets, mask switches, cell mode, contrast switch and
// view (the current layer's view is stored into it first); for a vector layer with a path the
// point count, bounds, listing position, selection, 3D camera and colour. With strings, the
// record's string items: the source file (type 20) and, for a raster layer with a mask loaded,
// the mask picture (type 21), as file-name parts with nameOnly, else as full paths.
void LyrToLayoutRecord(TLayoutLayer& rec, TLayer& layer, TLayoutStrings* strings, int insertPos,
                       bool nameOnly);
// Clears the raster view fields and every vector field of the record.
void ClearLayoutLayer(TLayoutLayer& rec);

// The material packed as a record holds it: its 792 bytes with the table word of each curve
// set exactly when that curve's table follows, then the tables, then zeros.
TLayoutMaterial PackLayoutMaterial(const TMaterial& material);
// The reader TMaterial::Read takes a record's material with: consecutive pieces of the packed
// bytes from their start, the 792-byte record first, then each 1024-byte table. It fails for a
// piece that would run past the packed bytes. The reader refers to the record, which must
// outlive it.
TMaterial::TReader LayoutMaterialReader(const TLayoutLayer& rec);

// The name a layout stores for a file: its name alone, or its whole path.
std::string LayoutName(const std::string& path, bool nameOnly);

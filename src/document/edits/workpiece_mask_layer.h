#pragma once
// One raster layer's picture blacked out where it lies outside the kept part of a workpiece
// map, as one step of an undoable edit (the caller has begun the undo record).

#include <cstdint>

#include "raster/transforms/picture_writers.h"

class TLayer;

// The picture (and its mask: the cell mask for the combined method) keeps its size and place;
// every pixel whose map cell, of cell (1/16000 mm) a side with the top-left cell at the
// workpiece's origin, lies beyond the map or holds 0 becomes 0. The old files go to the slot's
// undo copies and the repeat passes follow. 1 done; 0 cancelled by Escape (cancel set) or
// failed, with no working file left and the layer as it was.
int MaskLayerToWorkpiece(TLayer& layer, const TByteMapView& map, int64_t cell, bool* cancel);

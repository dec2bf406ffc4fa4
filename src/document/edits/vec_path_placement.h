#pragma once
// Where a vector layer's path lies against the part of the workpiece a crop keeps: a
// rectangle, or the cells of a workpiece map that hold a nonzero value. Cutting a path at the
// border is not built yet (docs/stand-ins.md, "Path clipping"): until it is, the crops keep a
// path that lies wholly inside, empty one that lies wholly outside, and refuse one that
// crosses the border, telling the user so in the status bar.

#include <cstdint>

#include "common/math/rect.h"
#include "raster/transforms/picture_writers.h"

class TLayer;

enum class TPathPlacement {
  NoPath,   // the layer has no path
  Across,   // the path crosses the border and would have to be cut
  Outside,  // nothing of the path is kept (an empty path too)
  Inside,   // the whole path is kept
};

// The rectangle the layer's path covers on the workpiece, in 1/16000 mm, rounded outwards.
TRect GetVecPathExtent(const TLayer& layer);

// The path against a rectangle in 1/16000 mm on the workpiece (normalised); a path that only
// touches its edge from outside lies outside.
TPathPlacement PlaceVecPathInRect(const TLayer& layer, const TRect& kept);

// The path against the map's cells of cell (1/16000 mm) each, the top-left cell at the
// workpiece's origin, judged by the cells the path's extent covers: cells beyond the map are
// not kept.
TPathPlacement PlaceVecPathInMap(const TLayer& layer, const TByteMapView& map, int64_t cell);

// The status bar tells that cutting vector paths is not available yet.
void ShowPathCutNotBuilt();

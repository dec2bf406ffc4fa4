#pragma once
// The safety outline of a layer while the picture contour is not built (docs/stand-ins.md):
// the layer's rectangle stands in for the outer contour of its picture.

#include <vector>

#include "common/math/geometry.h"

class TLayer;

// The layer has a rectangle on the workpiece to outline: a positive width and height.
bool HasLayerRect(const TLayer& layer);
// The closed outline, micrometres from the layer's own origin, y down, of the layer's rectangle
// at its size on the workpiece, grown outward by the workpiece safety margins (StoneSafeLeft,
// StoneSafeTop, StoneSafeRight, StoneSafeBottom) in impact engraving; in laser engraving it
// runs along the rectangle itself. Empty when the layer has no rectangle.
std::vector<Txy> BuildLayerRectOutline(const TLayer& layer);

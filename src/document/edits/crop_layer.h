#pragma once
// One raster layer cut down to a rectangle of its picture, as one layer of an undoable edit
// (the caller has begun the undo record and keeps the layer's undo information; its repeat
// passes follow afterwards).

#include "common/math/rect.h"

class TLayer;

// Cuts the picture, and its mask (the combined method's cell mask), to rect in picture pixels,
// rows from the top: the old files go to the slot's undo copies, and the layer moves by what
// was cut off its left and top, a pixel counting what it covers on the workpiece
// (GetLyrPixelPitch). A rectangle that is the whole picture leaves the layer alone. 1 done or
// nothing to do; 0 refused (a rectangle reaching outside the picture), cancelled by Escape
// (cancel set) or failed, with no working file left and the layer as it was.
int CropLayerToRect(TLayer& layer, const TRect& rect, bool* cancel);

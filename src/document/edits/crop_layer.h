#pragma once
// One raster layer cut down to a rectangle of its picture, as one step of an undoable edit
// (the caller has begun the undo record).

#include <string>

#include "common/math/rect.h"

class TLayer;

// Writes the rectangle of the layer's mask into the file at path: the cell mask for the
// combined method, else the mask. As CropImageToFile: 0 refused or failed (the file gone),
// 1 written, 3 the rectangle is the whole mask (nothing written).
int CropMaskToFile(const std::string& path, const TLayer& layer, const TRect& rect, bool* cancel);

// Cuts the picture (and its mask) to rect, in picture pixels, rows from the top: the old files
// go to the slot's undo copies, and the layer moves by what was cut off its left and top, one
// pixel counting as much of the workpiece as the picture covers (GetLyrPixelPitch); its repeat
// passes follow. A rectangle that is the whole picture leaves the layer alone. 1 done or
// nothing to do; 0 refused, cancelled by Escape (cancel set) or failed, with no working file
// left and the layer as it was.
int CropLayerToRect(TLayer& layer, const TRect& rect, bool* cancel);
